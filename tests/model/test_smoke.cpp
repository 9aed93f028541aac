/*
 * Succeeds as soon as the model test program builds and starts.
 */
#include <gtest/gtest.h>
TEST(Build, ModelSuiteRuns) { SUCCEED(); }
