/*
 * Checks the conversions between text and single numbers in both directions. Reading comes in a
 * lenient form, which takes what it can from the start of a text, and a strict one, which refuses
 * a text that is not wholly a number. Writing gives the shortest plain form at 15 digits for
 * doubles and 7 for singles.
 */
#include "text/numbers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace difral::text {
namespace {

// Blanks are skipped even between digits, so "12 34" is 1234. An exponent without digits is
// ignored, and a text with no number gives 0.
TEST(LeadingNumber, TakesTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5},  {"  -3.25xyz", -3.25},
      {"12 34", 1234}, {"1,5", 1},
      {"1.5E3", 1500}, {"2.5d-2", 0.025},
      {"1E", 1},       {"+7", 7},
      {"", 0},         {"abc", 0},
      {".5", 0.5},     {"\t4\n2", 42},
      {"1.2.3", 1.2},  {"-", 0},
      {"3e+", 3},      {"1e-400", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
  // Too large a number throws, whereas one too small, such as 1e-400, quietly becomes 0.
  EXPECT_THROW(leadingNumber("1e400"), std::range_error);
}

TEST(LeadingNumber, FixedFieldsAreOneBased) {
  EXPECT_EQ(fixedField("BANK 1 5500", 6, 2), 1);
  // Column 8 is the first 5; a width of 10 runs past the end of the text and simply takes the four
  // digits there.
  EXPECT_EQ(fixedField("BANK 1 5500", 8, 10), 5500);
  EXPECT_EQ(fixedField("short", 20, 4), 0);
}

TEST(ParseNumber, AcceptsOnlyWholeNumbers) {
  double v = 0;
  EXPECT_TRUE(parseNumber(" 0.01 ", v));
  EXPECT_EQ(v, 0.01);
  EXPECT_TRUE(parseNumber("-2E1", v));
  EXPECT_EQ(v, -20);
  // "1,5" is refused here, though leadingNumber() reads it as 1.
  for (const char* bad : {"", "  ", "abc", "1,5", "1.5x", "--1", "+-1"})
    EXPECT_FALSE(parseNumber(bad, v)) << bad;
}

TEST(PlainNumber, NoBlanksNoTrailingZerosNoPointForWholeNumbers) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {4001, "4001"},
      {0.02, "0.02"},
      {-12.5, "-12.5"},
      {0, "0"},
      {1.0 / 3, "0.333333333333333"},
      {123456789012345.0, "123456789012345"},
      {1e20, "1E+20"},
      {1.5e-7, "1.5E-07"},
      {0.0001, "0.0001"},
      {2.0000000000000004, "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(plainNumber(c.value), c.text) << c.value;
}

TEST(PlainNumber, SinglesKeepSevenDigits) {
  EXPECT_EQ(plainNumber(0.1f), "0.1");
  EXPECT_EQ(plainNumber(4001.0f), "4001");
  EXPECT_EQ(plainNumber(1.0f / 3), "0.3333333");
  // Eight whole digits do not fit in seven, so the value is rounded and takes the exponent form.
  EXPECT_EQ(plainNumber(12345678.0f), "1.234568E+07");
  EXPECT_EQ(plainNumber(100000L), "100000");
}

TEST(PrintNumber, LeavesASignPlaceAndATrailingBlank) {
  // A positive number has a blank where a negative one has its minus.
  EXPECT_EQ(printNumber(4001.0f), " 4001 ");
  EXPECT_EQ(printNumber(-2.5), "-2.5 ");
}

TEST(RoundTo15, DropsTheNoiseOfBinaryFractions) {
  // The sum is stored as 0.30000000000000004; rounded to 15 digits it must equal the literal 0.3
  // exactly.
  EXPECT_EQ(roundTo15(0.1 + 0.2), 0.3);
  EXPECT_EQ(roundTo15(2.675), 2.675);
}

}  // namespace
}  // namespace difral::text
