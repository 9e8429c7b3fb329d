#pragma once
// An independent reference for the number conventions: the C library's 15-digit rounding, then
// half away from zero on the decimal text, then the digit pattern's trimming and padding.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace difral::testing {

// The value with exactly `decimals` places after the point.
inline std::string fixedReference(double value, int decimals) {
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

// A pattern of one integer zero and `fewest` to `most` decimals ("0.000##" is 3 to 5), its
// field padded to `width`.
inline std::string patternReference(double value, int fewest, int most, std::size_t width) {
  std::string text = fixedReference(value, most);
  for (int trim = most; trim > fewest && text.back() == '0'; --trim) text.pop_back();
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace difral::testing
