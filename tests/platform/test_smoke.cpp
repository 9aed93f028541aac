/*
 * One test without conditions: its pass shows that the test program builds and runs.
 */
#include <gtest/gtest.h>
TEST(Build, PlatformSuiteRuns) { SUCCEED(); }
