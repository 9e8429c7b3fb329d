/*
 * Checks the radiation list and the conversion between lattice spacing and 2 theta, both of which
 * take text and return text, or no value when the input makes no sense.
 */
#include "pattern/d_angle.h"

#include <gtest/gtest.h>

namespace difral {
namespace {

TEST(DAngle, TheRadiationListRunsFromCopperToOther) {
  const auto& list = radiations();
  ASSERT_EQ(list.size(), 25u);
  EXPECT_EQ(list[0].name, "Cu -K alpha");
  EXPECT_EQ(list[19].name, "Mo -K beta");
  EXPECT_EQ(list[kOtherRadiation].name, "Other...");
  EXPECT_EQ(wavelengthText(0), "1.54178");
  EXPECT_EQ(wavelengthText(1), "1.540562");
  EXPECT_EQ(wavelengthText(23), "0.49701");
  EXPECT_EQ(wavelengthText(kOtherRadiation), std::nullopt);
}

TEST(DAngle, BraggsLawBothWays) {
  // 2 theta = 2 * asin(1.54178 / (2 * 3.34)) = 26.689 degrees.
  EXPECT_EQ(angleFromD("1.54178", "3.34"), "26.68899");
  EXPECT_EQ(dFromAngle("1.54178", "26.68899"), "3.34000");
  EXPECT_EQ(angleFromD("0.7093", "1"), "41.54399");
  // The wavelength box is read by its leading number.
  EXPECT_EQ(angleFromD("1.54178 A", "3.34"), "26.68899");
}

TEST(DAngle, ImpossibleInputsGiveNoValue) {
  // A spacing of 0.5 is a valid number, but 1.54178 / (2 * 0.5) is above 1 and no angle has such a
  // sine.
  for (const char* d : {"", "0", "abc", "0.5"})
    EXPECT_EQ(angleFromD("1.54178", d), std::nullopt) << d;
  // Unlike the wavelength, an angle with trailing text such as 2x is refused.
  for (const char* a : {"", "0", "2x"}) EXPECT_EQ(dFromAngle("1.54178", a), std::nullopt) << a;
}

}  // namespace
}  // namespace difral
