// Test entry for Qt suites: offscreen QApplication and a private configuration folder, removed
// at exit.
#include "common/TestConfigDir.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ostra_test::makePrivateConfigDir();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
