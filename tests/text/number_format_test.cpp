#include "text/number_format.h"

#include <gtest/gtest.h>

namespace difral::text {
namespace {

TEST(FormatPattern, DigitPatterns) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {12.3456789, "######0.000##", "12.34568"},
      {12.3, "######0.000##", "12.300"},
      {-0.5, "######0.000##", "-0.500"},
      {1234567.891, "######0.000##", "1234567.891"},
      {2.675, "##0.00###", "2.675"},
      {2.5, "##0.00###", "2.50"},
      {0.0000049, "#0.000##", "0.000"},
      {0.0000051, "#0.000##", "0.00001"},
      {12.5, "######0. ", "13. "},
      {-12.5, "######0. ", "-13. "},
      {7, "#0000", "0007"},
      {123456, "#0000", "123456"},
      {0.5, "##.00", ".50"},
      {0.004, "##.00", ".00"},
      {5, "#######0.##", "5."},
      {5.125, "#######0.##", "5.13"},
      {0.3, "###0.000##", "0.300"},
      {99.9996, "##0.000", "100.000"},
      {-0.0004, "##0.000", "0.000"},
      {1e17, "0", "100000000000000000"},
      {0.1 + 0.2, "0.0################", "0.3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(FormatPattern, SinglesRoundAtSevenDigits) {
  EXPECT_EQ(formatPattern(0.1f, "0.000000000"), "0.100000000");
  EXPECT_EQ(formatPattern(1.540562f, "0.000000"), "1.540562");
}

TEST(RightAlign, PadsOnTheLeftAndKeepsLongTextWhole) {
  EXPECT_EQ(rightAlign("12.5", 8), "    12.5");
  EXPECT_EQ(rightAlign("12345678901234", 13), "12345678901234");
  EXPECT_EQ(formatRight(149.0, "######0.000##", 13), "      149.000");
}

}  // namespace
}  // namespace difral::text
