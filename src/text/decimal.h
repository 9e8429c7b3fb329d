#pragma once
// A finite double as decimal digits, for exact formatting without locale or printf.
#include <string>

namespace difral::text::detail {

struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
  int pointPos = 0;    // digits before the decimal point (may be <= 0 or > digits.size())
};

// The value rounded to `significant` digits (1..17).
Decimal toDecimal(double value, int significant);

}  // namespace difral::text::detail
