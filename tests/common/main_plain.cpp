// Test entry for suites without Qt: a private configuration folder, removed at exit.
#include "common/TestConfigDir.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ostra_test::makePrivateConfigDir();
    return RUN_ALL_TESTS();
}
