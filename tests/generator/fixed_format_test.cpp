/*
 * Checks the conversions between numbers and fixed-width text that cards and listings rely on, in
 * both directions, and the splitting of text into lines and columns. A number that does not fit
 * its field prints as asterisks, and text that is no number reads as no value.
 */
#include "generator/fixed_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace mirlix {
namespace {

// The width is tested after rounding: 9.99996 with four decimals becomes 10.0000, seven characters
// for a field of six. The zero before the point is given up when space is short, so -0.5 fits six
// columns as -.5000.
TEST(FormatF, RoundsPadsAndOverflowsAsTheFieldsOfTheListing) {
  const struct {
    float value;
    int width, decimals;
    const char* text;
  } cases[] = {
      {1.540562f, 8, 5, " 1.54056"},  {1.540562f, 6, 4, "1.5406"}, {5.0f, 8, 4, "  5.0000"},
      {90.0f, 7, 3, " 90.000"},       {0.0f, 5, 0, "   0."},       {25.45f, 5, 0, "  25."},
      {26.5f, 5, 0, "  27."},  // a half degree of theta goes up
      {27.5f, 5, 0, "  28."},         {0.7107f, 6, 4, "0.7107"},   {-0.5f, 6, 4, "-.5000"},
      {-0.5f, 7, 4, "-0.5000"},       {-12.25f, 7, 3, "-12.250"},  {1000.0f, 8, 4, "********"},
      {9.99996f, 6, 4, "******"},     {0.00004f, 6, 4, "0.0000"},  {101.3f, 9, 3, "  101.300"},
      {3.1355f, 10, 4, "    3.1355"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatF(c.value, c.width, c.decimals), c.text) << c.value;
  }
  EXPECT_EQ(formatF(std::numeric_limits<float>::quiet_NaN(), 8, 4), "********");
  EXPECT_EQ(formatF(std::numeric_limits<float>::infinity(), 7, 3), "*******");
}

TEST(FormatI, RightJustifiesOrFillsWithAsterisks) {
  EXPECT_EQ(formatI(7, 5), "    7");
  EXPECT_EQ(formatI(-3, 4), "  -3");
  EXPECT_EQ(formatI(8000, 5), " 8000");
  EXPECT_EQ(formatI(123456, 5), "*****");
}

// Without a point the last digits are decimals: 50000 with four implied decimals is 5. A blank
// field is zero, but asterisks give no value.
TEST(ReadFixedReal, ReadsFieldsLikeTheEditDescriptor) {
  EXPECT_EQ(readFixedReal("  5.0000", 4), 5.0f);
  EXPECT_EQ(readFixedReal("   50000", 4), 5.0f);  // no point: four implied decimals
  EXPECT_EQ(readFixedReal("        ", 4), 0.0f);
  EXPECT_EQ(readFixedReal("   -.25 ", 2), -0.25f);
  EXPECT_EQ(readFixedReal("  1.5E1", 3), 15.0f);
  EXPECT_FALSE(readFixedReal("********", 4));
  EXPECT_FALSE(readFixedReal(" 1.2.3  ", 4));
  EXPECT_EQ(readFixedInt(" 7"), 7);
  EXPECT_FALSE(readFixedInt(" x"));
}

TEST(ParseNumber, AcceptsTheFreeFormatForms) {
  EXPECT_EQ(parseNumber(".71073"), 0.71073f);
  EXPECT_EQ(parseNumber("90"), 90.0f);
  EXPECT_EQ(parseNumber("90."), 90.0f);
  EXPECT_EQ(parseNumber("+5.0"), 5.0f);
  EXPECT_EQ(parseNumber("-1.5e2"), -150.0f);
  EXPECT_EQ(parseNumber("2D0"), 2.0f);
  // Underflow is accepted as zero, while 1e39 is too large for a float and is refused.
  EXPECT_EQ(parseNumber("1e-60"), 0.0f);
  for (const char* bad : {"", ".", "-", "abc", "1.5x", "1e", "1e+", "nan", "inf", "1e39", "0x10"}) {
    EXPECT_FALSE(parseNumber(bad)) << bad;
  }
}

// A line end closes a line and does not open another, so a final one adds no empty line.
TEST(SplitLines, EndsLinesAtCrCrLfAndLf) {
  EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(splitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(splitLines("").empty());
}

TEST(Columns, PadsShortCardsWithBlanks) {
  // Columns count from 1 and both ends are included: 5 to 8 holds IT and two blanks.
  EXPECT_EQ(columns("CONDIT", 5, 8), "IT  ");
  EXPECT_EQ(fitText("abc", 5), "abc  ");
  EXPECT_EQ(fitText("abcdef", 4), "abcd");
}

}  // namespace
}  // namespace mirlix
