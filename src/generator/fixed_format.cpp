/*
 * Converts between numbers and fixed-width text, and splits raw bytes into lines. The writers
 * return exactly the requested width and fall back to asterisks, while the readers return nothing
 * for text that is no number. Both real-number readers share one path: scanNumber checks the
 * syntax and separates mantissa from exponent, then toFloat converts the pair and checks the
 * range. readFixedReal differs only in dropping blanks first and applying implied decimals through
 * the exponent.
 */
#include "generator/fixed_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace mirlix {

// Works on decimal digits, not on scaled arithmetic. For 9.996 with 2 decimals the kept digits 999
// round up to 1000, which splits again as 10.00.
std::string formatF(float value, int width, int decimals) {
  const std::string stars(static_cast<std::size_t>(width), '*');
  if (!std::isfinite(value)) return stars;
  const double magnitude = std::fabs(static_cast<double>(value));
  // Thirty spare digits show the exact binary value far enough to tell a true half from a
  // near one; the rounding itself is then done here, halves going away from zero.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::fixed, decimals + 30);
  if (result.ec != std::errc()) return stars;
  std::string digits(buffer, result.ptr);
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string fraction = digits.substr(point + 1, static_cast<std::size_t>(decimals));
  // Looks only at the first dropped digit, which is enough for halves away from zero: 26.5 with no
  // decimals becomes "27.".
  const bool roundUp = digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
  std::string all = whole + fraction;
  if (roundUp) {
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9')
      all[static_cast<std::size_t>(i--)] = '0';
    // All digits were nines, so the carry needs a new leading digit.
    if (i < 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[static_cast<std::size_t>(i)];
    }
  }
  whole = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
  fraction = all.substr(all.size() - static_cast<std::size_t>(decimals));
  // The sign comes from the value, not from the rounded digits: -0.001 with 2 decimals prints as
  // -0.00, while negative zero prints without a sign.
  const bool negative = value < 0.0f;
  std::string body = whole + "." + fraction;
  if (whole == "0") {
    // The leading zero of a value below 1 is dropped first when the field is narrow.
    const std::size_t needed = body.size() + (negative ? 1 : 0);
    // For example, -0.5 in width 4 with 2 decimals becomes "-.50". Without decimals the zero must
    // stay, or only a point would remain.
    if (needed > static_cast<std::size_t>(width) && decimals > 0) body = body.substr(1);
  }
  if (negative) body = "-" + body;
  if (body.size() > static_cast<std::size_t>(width)) return stars;
  return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

std::string formatI(long long value, int width) {
  // 32 characters hold any 64-bit integer with its sign, so the conversion cannot run out of room.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string text(buffer, result.ptr);
  if (text.size() > static_cast<std::size_t>(width)) {
    return std::string(static_cast<std::size_t>(width), '*');
  }
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string fitText(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// `first` must be at least 1. The result always has last - first + 1 characters, so callers can
// compare it with a blank string of that length.
std::string columns(std::string_view card, std::size_t first, std::size_t last) {
  std::string out;
  for (std::size_t column = first; column <= last; ++column) {
    out += column <= card.size() ? card[column - 1] : ' ';
  }
  return out;
}

namespace {

// Splits a number text into sign, digits with their point, and exponent; false on anything
// that is not a number.
bool scanNumber(std::string_view text, std::string& mantissa, bool& hasPoint, long& exponent) {
  std::size_t i = 0;
  mantissa.clear();
  hasPoint = false;
  exponent = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') mantissa += '-';
    ++i;
  }
  bool anyDigit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      mantissa += c;
      anyDigit = true;
    } else if (c == '.' && !hasPoint) {
      mantissa += c;
      hasPoint = true;
    } else {
      break;
    }
  }
  // Refuses a lone sign or point.
  if (!anyDigit) return false;
  if (i == text.size()) return true;
  const char marker = text[i];
  // D is accepted beside E, so 2d0 reads as 2.
  if (marker != 'e' && marker != 'E' && marker != 'd' && marker != 'D') return false;
  ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    // Stops growing at six digits, so a long exponent cannot overflow; it is far out of range
    // anyway.
    if (exponent < 100000) exponent = exponent * 10 + (c - '0');
  }
  if (negative) exponent = -exponent;
  return true;
}

// Rejoins the parts with an "e", which also turns a D exponent into the form from_chars
// understands. The minus is skipped here and applied to the result.
std::optional<float> toFloat(const std::string& mantissa, long exponent) {
  std::string text = mantissa;
  if (exponent != 0) text += "e" + std::to_string(exponent);
  double value = 0.0;
  const char* begin = text.data();
  if (*begin == '-') ++begin;
  const auto result = std::from_chars(begin, text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is no number at all.
    if (exponent < 0) return 0.0f;
    return std::nullopt;
  }
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (mantissa[0] == '-') value = -value;
  // A double can lie beyond the float range, so this is tested before narrowing.
  if (std::fabs(value) > 3.4028234663852886e38) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace

std::optional<float> parseNumber(std::string_view token) {
  std::string mantissa;
  bool hasPoint = false;
  long exponent = 0;
  if (!scanNumber(token, mantissa, hasPoint, exponent)) return std::nullopt;
  return toFloat(mantissa, exponent);
}

// Blanks vanish even between digits: "12 5" with 2 decimals packs to 125 and gives 1.25.
std::optional<float> readFixedReal(std::string_view field, int decimals) {
  std::string packed;
  for (const char c : field) {
    if (c != ' ') packed += c;
  }
  if (packed.empty()) return 0.0f;
  std::string mantissa;
  bool hasPoint = false;
  long exponent = 0;
  if (!scanNumber(packed, mantissa, hasPoint, exponent)) return std::nullopt;
  // Implied decimals add to a written exponent: 125E2 with 2 decimals becomes 125 times 10 to the
  // 0.
  if (!hasPoint) exponent -= decimals;
  return toFloat(mantissa, exponent);
}

std::optional<int> readFixedInt(std::string_view field) {
  std::string packed;
  for (const char c : field) {
    if (c != ' ') packed += c;
  }
  if (packed.empty()) return 0;
  const char* begin = packed.data();
  if (*begin == '+') ++begin;
  int value = 0;
  const auto result = std::from_chars(begin, packed.data() + packed.size(), value);
  // The whole field must be used up, so "5." or "5A" gives nothing.
  if (result.ec != std::errc() || result.ptr != packed.data() + packed.size()) {
    return std::nullopt;
  }
  return value;
}

std::vector<std::string> splitLines(std::string_view data) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      // Swallows the LF of a CR LF pair, which would otherwise add an empty line.
      if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  // Keeps a last line without an ending; a final line ending adds no empty line.
  if (!current.empty()) lines.push_back(current);
  return lines;
}

}  // namespace mirlix
