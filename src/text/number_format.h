#pragma once
// Digit patterns such as "######0.000##" and right-aligned fields.
#include <string>
#include <string_view>

namespace difral::text {

// Formats a number with a digit pattern: "0" is a digit always shown, "#" a digit shown only
// when significant; the "0" and "#" after the point give the fewest and the most decimals.
// Rounds half away from zero at the last place, after rounding to 15 significant digits
// (7 for a single). Characters around the digits (a trailing blank) are copied; a pattern
// with a point always shows it ("#######0.##" gives "5." for 5). A value that rounds to zero
// is shown without a minus sign.
std::string formatPattern(double value, std::string_view pattern);
std::string formatPattern(float value, std::string_view pattern);

// The text padded with blanks on the left to `width` characters; a longer text is kept whole.
std::string rightAlign(std::string_view text, std::size_t width);

// Both at once: the common "pattern, then right-aligned to w" of the writers.
inline std::string formatRight(double value, std::string_view pattern, std::size_t width) {
  return rightAlign(formatPattern(value, pattern), width);
}

}  // namespace difral::text
