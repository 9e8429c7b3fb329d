#pragma once
// A finite double as decimal digits, for exact formatting without locale or printf.
#include <cstddef>

namespace difral::text::detail {

struct Decimal {
  bool negative = false;
  char digits[24] = {};  // significant digits, no leading or trailing zeros
  int len = 0;           // 0 for zero
  int pointPos = 0;      // digits before the decimal point (may be <= 0 or > len)
};

// The value rounded to `significant` digits (1..17).
Decimal toDecimal(double value, int significant);

}  // namespace difral::text::detail
