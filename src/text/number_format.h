#pragma once
// Digit patterns such as "######0.000##" and right-aligned fields.
#include <string>
#include <string_view>

namespace difral::text {

// A digit pattern: "0" is a digit always shown, "#" a digit shown only when significant; the
// "0" and "#" after the point give the fewest and the most decimals. Values are rounded half
// away from zero at the last place, after rounding to 15 significant digits (7 for a single).
// Characters around the digits (a trailing blank) are copied; a pattern with a point always
// shows it ("#######0.##" gives "5." for 5). A value that rounds to zero shows no minus sign.
class NumberPattern {
 public:
  explicit NumberPattern(std::string_view pattern);

  std::string format(double value) const;
  std::string format(float value) const;
  // Appends the formatted value, padded with blanks on the left to `width` characters.
  void appendTo(std::string& out, double value, std::size_t width = 0) const {
    if (!appendScaled(out, value, width)) appendExact(out, value, width);
  }

  // The room writeTo needs after `to`.
  static constexpr std::size_t kFieldRoom = 128;
  // The same field written at `to`, for a writer that builds its lines itself: the end of what
  // was written, or nullptr for a value that only appendTo formats (few take that road). The
  // kFieldRoom characters after `to` may be overwritten.
  char* writeTo(char* to, double value, std::size_t width = 0) const;

 private:
  // The field of a value scaled to its last decimal place and rounded.
  template <typename Whole>
  char* writeDigits(char* to, Whole m, bool minus, std::size_t width, bool fits) const;
  bool appendScaled(std::string& out, double value, std::size_t width) const;
  void appendExact(std::string& out, double value, std::size_t width) const;

  std::string prefix_, suffix_;
  int intZeros_ = 0;
  bool hasPoint_ = false;
  int minDecimals_ = 0;
  int maxDecimals_ = 0;
  std::size_t framing_ = 0;  // the characters of a field besides its sign and digits
};

std::string formatPattern(double value, std::string_view pattern);
std::string formatPattern(float value, std::string_view pattern);

// The text padded with blanks on the left to `width` characters; a longer text is kept whole.
std::string rightAlign(std::string_view text, std::size_t width);

// The common "pattern, then right-aligned to w" of the writers.
std::string formatRight(double value, std::string_view pattern, std::size_t width);

}  // namespace difral::text
