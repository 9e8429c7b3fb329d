/*
 * Checks the digit-pattern formatter, first on a table of written-out results, then on many
 * generated values against the independent decimal reference. A NumberPattern is compiled once and
 * used for many values; its appendTo and writeTo must give the same field. The generated values
 * lean towards halves, trailing zeros and numbers just below a power of ten, where rounding,
 * trimming and padding affect each other.
 */
#include "text/number_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "support/decimal_reference.h"

namespace difral::text {
namespace {

// A 0 in the pattern is a digit that is always printed, a # one that is dropped when it is not
// needed. The point stays even with no decimals after it, so 5 under "#######0.##" is "5.", and a
// value wider than its pattern keeps its digits. The sign goes when the rounded result is zero:
// -0.0004 with three places is "0.000".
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
      // Halves of the 15-digit value round away from zero, whatever the binary value is.
      {2.675, "0.00", "2.68"},
      {1.005, "0.00", "1.01"},
      {-0.125, "0.00", "-0.13"},
      {10.0 + 2000 * 0.02, "0.0", "50.0"},
      {1.2345678901234567, "0.###############", "1.23456789012346"},
      {123456.7891, "#0.000##", "123456.7891"},
      {999.9999999, "0.000", "1000.000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(FormatPattern, SinglesRoundAtSevenDigits) {
  // Widened to double, 0.1f is 0.10000000149, which would print as 0.100000001; rounding at seven
  // digits first removes that tail.
  EXPECT_EQ(formatPattern(0.1f, "0.000000000"), "0.100000000");
  EXPECT_EQ(formatPattern(1.540562f, "0.000000"), "1.540562");
}

TEST(RightAlign, PadsOnTheLeftAndKeepsLongTextWhole) {
  EXPECT_EQ(rightAlign("12.5", 8), "    12.5");
  // Fourteen characters in a field of 13 are not cut, so the line grows rather than losing a
  // digit.
  EXPECT_EQ(rightAlign("12345678901234", 13), "12345678901234");
  EXPECT_EQ(formatRight(149.0, "######0.000##", 13), "      149.000");
}

}  // namespace
}  // namespace difral::text

namespace difral::text {
namespace {

using testing::fixedReference;
using testing::patternReference;

TEST(FormatPattern, AgreesWithExactDecimalRoundingOnRandomValues) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> scale(-6, 9);
  for (int decimals : {0, 1, 2, 3, 5, 8}) {
    // With no decimals the pattern is "0.", and fixedReference() likewise keeps the point.
    const std::string pattern = "0." + std::string(static_cast<std::size_t>(decimals), '0');
    const NumberPattern compiled(pattern);
    for (int i = 0; i < 20000; ++i) {
      double v = mantissa(random) * std::pow(10.0, scale(random));
      // Puts a 5 right after the third decimal: 1.234 becomes 1.2345, which must give 1.235 even
      // if the stored binary value lies slightly below the half.
      if (i % 4 == 0) v = std::round(v * 1000) / 1000 + 0.0005;  // near halves
      EXPECT_EQ(compiled.format(v), fixedReference(v, decimals)) << v << " " << pattern;
    }
  }
}

// Optional decimals and a field width, as the writers use them.
TEST(FormatPattern, TrimsOptionalDecimalsAndPadsLikeTheReference) {
  std::mt19937_64 random(20261223);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> scale(-6, 9);
  struct Case {
    const char* pattern;
    // These restate the pattern for patternReference(), which cannot read it: "######0.000##" has
    // 3 fixed decimals and 5 at most. A new pattern needs matching numbers.
    int fewest, most;
  } cases[] = {{"######0.000##", 3, 5}, {"0.##", 0, 2}, {"0.0#####", 1, 6}, {"0.00#", 2, 3}};
  for (const Case& c : cases) {
    const NumberPattern compiled(c.pattern);
    for (int i = 0; i < 20000; ++i) {
      double v = mantissa(random) * std::pow(10.0, scale(random));
      // At most four decimals remain, so the fifth place of "######0.000##" is a zero that has to
      // be trimmed.
      if (i % 4 == 0) v = std::round(v * 1e4) / 1e4;           // trailing zeros to trim
      if (i % 8 == 1) v = std::round(v * 1e3) / 1e3 + 0.0005;  // near halves
      // No padding, some, the writers' 13, and more than one blanking store covers.
      const std::size_t width = std::array<std::size_t, 4>{0, 5, 13, 40}[(i / 2) % 4];
      std::string text;
      // The width is a minimum for the whole field, sign and point included.
      compiled.appendTo(text, v, width);
      EXPECT_EQ(text, patternReference(v, c.fewest, c.most, width)) << v << " " << c.pattern;
      // Written in place, the field is the same, or left to appendTo.
      char field[NumberPattern::kFieldRoom];
      // A null result means the field was not written in place, so there is nothing to compare;
      // otherwise end points just past the last character.
      if (const char* end = compiled.writeTo(field, v, width)) {
        // The cast gives both ends of the range the same type, which the string's iterator
        // constructor requires.
        EXPECT_EQ(std::string(static_cast<const char*>(field), end), text) << v << " " << c.pattern;
      }
    }
  }
}

// Just below a power of ten a value may round up to one more digit: the field must still be
// padded to its width from the right place, or grow past it whole.
TEST(FormatPattern, ValuesThatRoundUpToAnotherDigitKeepTheirField) {
  struct Case {
    const char* pattern;
    int fewest, most;
  } cases[] = {{"######0.000##", 3, 5}, {"0.00", 2, 2}};
  for (const Case& c : cases) {
    const NumberPattern compiled(c.pattern);
    for (int power = 0; power <= 12; ++power) {
      // The differences lie on both sides of a rounding limit. From 10, taking 5e-6 leaves
      // 9.999995, which rounds at five places to 10.00000 and trims to "10.000", while 6e-6 leaves
      // 9.999994 and "9.99999". For "0.00" the 4e-3 does the same: 9.996 becomes "10.00".
      for (double below : {0.0, 4e-6, 5e-6, 6e-6, 1e-5, 4e-3, 0.5}) {
        for (double sign : {1.0, -1.0}) {
          const double v = sign * (std::pow(10.0, power) - below);
          // The widths cover both outcomes: "10.000" has six characters, so it outgrows 5 and gets
          // two blanks in 8.
          for (std::size_t width : {5, 8, 12, 13, 14}) {
            std::string text;
            compiled.appendTo(text, v, width);
            EXPECT_EQ(text, patternReference(v, c.fewest, c.most, width))
                << v << " " << c.pattern << " width " << width;
            char field[NumberPattern::kFieldRoom];
            if (const char* end = compiled.writeTo(field, v, width)) {
              EXPECT_EQ(std::string(static_cast<const char*>(field), end), text)
                  << v << " " << c.pattern << " width " << width;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace difral::text
