// Test entry for Qt suites: offscreen QApplication and a private configuration folder.
#include "common/TestConfigDir.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const std::string configDir = ostra_test::makePrivateConfigDir();
    int rc = 0;
    {
        QApplication app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    std::error_code ec;
    std::filesystem::remove_all(configDir, ec);
    return rc;
}
