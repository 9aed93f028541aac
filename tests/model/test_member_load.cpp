// Tests of the member-load place converter.
#include "model/OswModelError.h"
#include "model/TOswMemberLoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Lengths and places are mostly chosen to be exact in binary, so EXPECT_EQ can be used: 1 from the
// end of length 4 is 3 from the begin, and 3 / 4 = 0.75.
TEST(TOswMemberLoad, PlacesFollowEachOther)
{
    TOswMemberLoad ml;
    EXPECT_EQ(ml.GetMemberLength(), 0.0);
    EXPECT_EQ(ml.GetPlace1Relative(), 0.0);
    ml.SetMemberLength(4);
    ml.SetPlace1AbsoluteFromEnd(1);
    EXPECT_EQ(ml.GetPlace1AbsoluteFromBegin(), 3.0);
    EXPECT_EQ(ml.GetPlace1Relative(), 0.75);
    ml.SetPlace2Relative(0.5);
    EXPECT_EQ(ml.GetPlace2AbsoluteFromBegin(), 2.0);
    EXPECT_EQ(ml.GetPlace2AbsoluteFromEnd(), 2.0);

    // A new length keeps the fractions and scales the distances.
    ml.SetMemberLength(8);
    EXPECT_EQ(ml.GetPlace1Relative(), 0.75);
    EXPECT_EQ(ml.GetPlace1AbsoluteFromBegin(), 6.0);
    EXPECT_EQ(ml.GetPlace2AbsoluteFromBegin(), 4.0);

    // Fractions outside 0..1 are converted like any other.
    ml.SetPlace2AbsoluteFromBegin(12);
    // 12 on a length of 8 gives 1.5: a place beyond the end is neither clamped nor refused.
    EXPECT_EQ(ml.GetPlace2Relative(), 1.5);

    // The fraction carries the 6-byte precision, the distance the double that was set.
    ml.SetMemberLength(3);
    ml.SetPlace1AbsoluteFromBegin(1);
    // Three times the rounded third is not exactly 1, so this fails if the distance is worked out
    // again from the stored fraction.
    EXPECT_EQ(ml.GetPlace1AbsoluteFromBegin(), 1.0);
    EXPECT_EQ(ml.GetPlace1Relative(), Real48::FromDouble(1.0 / 3.0).ToDouble());
}

TEST(TOswMemberLoad, ZeroLengthKeepsFractions)
{
    TOswMemberLoad ml;
    ml.SetMemberLength(5);
    ml.SetPlace1Relative(0.25);
    ml.SetPlace2Relative(0.75);
    ml.SetMemberLength(0);
    // With length 0 a distance cannot be turned into a fraction, so these two calls must leave the
    // fractions alone instead of dividing by zero.
    ml.SetPlace1AbsoluteFromBegin(2);
    ml.SetPlace2AbsoluteFromEnd(1);
    EXPECT_EQ(ml.GetPlace1Relative(), 0.25);
    EXPECT_EQ(ml.GetPlace2Relative(), 0.75);
    EXPECT_FALSE(std::isnan(ml.GetPlace1AbsoluteFromBegin()));
    EXPECT_EQ(ml.GetPlace1AbsoluteFromBegin(), 0.0);
}

TEST(TOswMemberLoad, ValuesThatDoNotFitAreRefused)
{
    TOswMemberLoad ml;
    ml.SetMemberLength(1e-300);
    ml.SetPlace1Relative(0.5);
    // 1 / 1e-300 is far above the largest 6-byte real, about 1.7e38. The throw must come before
    // anything is stored: the fraction stays 0.5 and the distance 0.5 * 1e-300.
    EXPECT_THROW(ml.SetPlace1AbsoluteFromBegin(1), EModelRangeError);  // fraction 1e300
    EXPECT_EQ(ml.GetPlace1Relative(), 0.5);
    EXPECT_EQ(ml.GetPlace1AbsoluteFromBegin(), 0.5e-300);
    EXPECT_THROW(ml.SetMemberLength(std::numeric_limits<double>::quiet_NaN()), EModelRangeError);
    ml.SetMemberLength(2);
    // Unlike a NaN length, a NaN distance does not throw, but it must not come back from the
    // getter.
    ml.SetPlace2AbsoluteFromBegin(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(std::isnan(ml.GetPlace2AbsoluteFromBegin()));
    EXPECT_THROW(ml.SetLoadCase(40000), EModelRangeError);
    ml.SetValue1(-3);
    // The value must read the same through the field and through PFORCE().
    EXPECT_EQ(ml.MemberLoadRec().FFORCE.ToDouble(), -3.0);
    EXPECT_EQ(ml.MemberLoadRec().PFORCE().ToDouble(), -3.0);
}

}  // namespace
