#include "text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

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

namespace difral::text {
namespace {

// An independent reference: the C library's 15-digit rounding, then half away from zero on
// the decimal text.
std::string reference(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  std::string mantissa;
  int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  for (char* c = buf; *c != 'e'; ++c)
    if (*c != '.') mantissa.push_back(*c);
  // Digits with the point after `intLen` of them.
  int intLen = exponent + 1;
  if (intLen <= 0) {
    mantissa.insert(0, static_cast<std::size_t>(1 - intLen), '0');
    intLen = 1;
  }
  while (static_cast<int>(mantissa.size()) < intLen + decimals + 1) mantissa.push_back('0');
  std::string kept = mantissa.substr(0, static_cast<std::size_t>(intLen + decimals));
  if (mantissa[static_cast<std::size_t>(intLen + decimals)] >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept.insert(0, "1");
      ++intLen;
    }
  }
  std::string intPart = kept.substr(0, static_cast<std::size_t>(intLen));
  while (intPart.size() > 1 && intPart[0] == '0') intPart.erase(0, 1);
  std::string frac = kept.substr(static_cast<std::size_t>(intLen));
  const bool zero = intPart == "0" && frac.find_first_not_of('0') == std::string::npos;
  return (value < 0 && !zero ? "-" : "") + intPart + "." + frac;
}

TEST(FormatPattern, AgreesWithExactDecimalRoundingOnRandomValues) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> scale(-6, 9);
  for (int decimals : {0, 1, 2, 3, 5, 8}) {
    const std::string pattern = "0." + std::string(static_cast<std::size_t>(decimals), '0');
    const NumberPattern compiled(pattern);
    for (int i = 0; i < 20000; ++i) {
      double v = mantissa(random) * std::pow(10.0, scale(random));
      if (i % 4 == 0) v = std::round(v * 1000) / 1000 + 0.0005;  // near halves
      EXPECT_EQ(compiled.format(v), reference(v, decimals)) << v << " " << pattern;
    }
  }
}

}  // namespace
}  // namespace difral::text
