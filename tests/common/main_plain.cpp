// Test entry for suites without Qt: a private configuration folder, removed afterwards.
#include "common/TestConfigDir.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const std::string configDir = ostra_test::makePrivateConfigDir();
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(configDir, ec);
    return rc;
}
