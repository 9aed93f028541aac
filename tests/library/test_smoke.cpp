/*
 * One test that passes unconditionally, showing that the suite builds and starts.
 */
#include <gtest/gtest.h>
TEST(Build, LibrarySuiteRuns) { SUCCEED(); }
