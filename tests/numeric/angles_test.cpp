/*
 * Checks the arcsine and arccosine helpers over their ordinary range, in the narrow band around
 * one where rounding noise is tolerated, and beyond it. A failure is reported by a flag next to a
 * result of zero, so the tests look at both: zero alone can also be a valid angle.
 */
#include "numeric/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace difral {
namespace {

TEST(Asn, ArcsineWithTheBandAroundOne) {
  struct Case {
    double x, expected;
  } cases[] = {
      {0.0, 0.0},
      {0.5, std::asin(0.5)},
      {-0.5, -std::asin(0.5)},
      {0.99989, std::asin(0.99989)},
      {1.0, 1.570796326795},
      {1.00005, 1.570796326795},
      {0.99995, 1.570796326795},
  };
  for (const auto& c : cases) {
    const AngleResult r = asn(c.x);
    // 0.99989 lies just outside the band and takes the true arcsine, whereas 0.99995 and 1.00005
    // lie inside and give the constant for a right angle.
    EXPECT_NEAR(r.radians, c.expected, 1e-12) << c.x;
    EXPECT_FALSE(r.failed) << c.x;
  }
  EXPECT_EQ(asn(1.00005).radians, 1.570796326795);
}

TEST(Asn, FailureGivesZero) {
  // 1.0001 is already outside the band that still admits 1.00005.
  for (double x : {1.5, 1.0001, -1.0, -2.0}) {
    const AngleResult r = asn(x);
    EXPECT_EQ(r.radians, 0.0) << x;
    EXPECT_TRUE(r.failed) << x;
  }
}

TEST(AcosOf, SpecialValuesAndTheGeneralFormula) {
  struct Case {
    double x, expected;
  } cases[] = {
      {0, 1.570796},
      {1, 0},
      {1.00005, 0},
      {-1, 3.1415926},
      {-1.00005, 3.1415926},
  };
  for (const auto& c : cases) {
    const AngleResult r = acosOf(c.x);
    EXPECT_EQ(r.radians, c.expected) << c.x;
    EXPECT_FALSE(r.failed) << c.x;
  }
  // The general formula subtracts from 3.141592, one digit shorter than the constant returned for
  // -1, so the expected value must use the same figure.
  EXPECT_DOUBLE_EQ(acosOf(-0.5).radians, 3.141592 - std::atan(std::sqrt(0.75) / 0.5));
  EXPECT_DOUBLE_EQ(acosOf(0.5).radians, std::atan(std::sqrt(0.75) / 0.5));
  EXPECT_FALSE(acosOf(0.5).failed);
}

TEST(AcosOf, ArgumentWithoutArccosineFailsWithZero) {
  for (double x : {1.5, -1.5, 1.0001}) {
    const AngleResult r = acosOf(x);
    EXPECT_EQ(r.radians, 0) << x;
    EXPECT_TRUE(r.failed) << x;
  }
}

}  // namespace
}  // namespace difral
