/*
 * Converts text to numbers and numbers to text through std::from_chars and std::to_chars, so the
 * locale plays no part. Reading first puts a text into the form from_chars accepts, which knows
 * neither a leading plus nor a D exponent, and applies the sign at the end. Writing goes through a
 * Decimal, the significant digits with the place of the point, which is then laid out as plain or
 * exponent text.
 */
#include "text/numbers.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "text/decimal.h"

namespace difral::text {

namespace detail {

namespace {

// Reads "d.ddde+XX" as written by to_chars in scientific form.
void parseScientific(std::string_view s, Decimal& d) {
  const auto e = s.find('e');
  int exponent = 0;
  std::string_view expText = s.substr(e + 1);
  // from_chars reads a minus but stops at a plus, which would leave the exponent at 0.
  if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  d.len = 0;
  for (char c : s.substr(0, e))
    if (c != '.') d.digits[d.len++] = c;
  while (d.len > 0 && d.digits[d.len - 1] == '0') --d.len;
  // Counts the digits before the point: "1.25e+02" leaves the digits 125 and pointPos 3, which is
  // 125.
  d.pointPos = exponent + 1;
}

}  // namespace

Decimal toDecimal(double value, int significant) {
  Decimal d;
  if (value == 0 || !std::isfinite(value)) return d;
  d.negative = value < 0;
  const double magnitude = std::fabs(value);
  char buf[64];
  // The shortest text that reads back as the value is exact enough when it has no more digits
  // than wanted: the value lies far closer to it than to any other number of that many digits.
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  parseScientific(std::string_view(buf, res.ptr - buf), d);
  // 0.1 + 0.2 needs 17 digits, more than 15, so it is written again with 14 after the point, and
  // the trimmed zeros leave just "3".
  if (d.len <= significant) return d;
  res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                      significant - 1);
  parseScientific(std::string_view(buf, res.ptr - buf), d);
  return d;
}

}  // namespace detail

namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::string plainFromDecimal(const detail::Decimal& d, int precision) {
  if (d.len == 0) return "0";
  std::string out;
  if (d.negative) out.push_back('-');
  const int len = d.len;
  const std::string_view digits(d.digits, static_cast<std::size_t>(d.len));
  // With precision 15, 123456789012345 (pointPos 15) stays plain and 1e15 (pointPos 16) becomes
  // "1E+15"; 0.00001 (pointPos -4) stays plain and 0.000001 becomes "1E-06".
  if (d.pointPos > precision || d.pointPos < -4) {
    out.push_back(digits[0]);
    if (len > 1) {
      out.push_back('.');
      out.append(digits.substr(1));
    }
    const int exponent = d.pointPos - 1;
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    const int mag = std::abs(exponent);
    if (mag < 10) out.push_back('0');
    out += std::to_string(mag);
    return out;
  }
  // For 0.05 the digit is 5 and pointPos is -1, so one zero goes between "0." and the digit.
  if (d.pointPos <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.pointPos), '0');
    out += digits;
  } else if (d.pointPos >= len) {
    // The trailing zeros were trimmed from the digits and come back here: 1200 is "12" with
    // pointPos 4.
    out += digits;
    out.append(static_cast<std::size_t>(d.pointPos - len), '0');
  } else {
    out.append(digits.substr(0, static_cast<std::size_t>(d.pointPos)));
    out.push_back('.');
    out.append(digits.substr(static_cast<std::size_t>(d.pointPos)));
  }
  return out;
}

}  // namespace

double leadingNumber(std::string_view text) {
  char buf[128];
  std::size_t n = 0;
  std::size_t i = 0;
  // Moves i past blanks before looking, so "1 2" reads as 12; the -1 at the end of the text
  // matches no test and stops each loop.
  auto peek = [&]() -> int {
    while (i < text.size() && isSkipped(text[i])) ++i;
    return i < text.size() ? static_cast<unsigned char>(text[i]) : -1;
  };
  auto take = [&](char c) {
    if (n < sizeof buf - 1) buf[n++] = c;
    ++i;
  };
  bool negative = false;
  int c = peek();
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++i;
  }
  bool anyDigit = false;
  while ((c = peek()) >= '0' && c <= '9') {
    take(static_cast<char>(c));
    anyDigit = true;
  }
  if (c == '.') {
    take('.');
    while ((c = peek()) >= '0' && c <= '9') {
      take(static_cast<char>(c));
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0;
  c = peek();
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    // An E with no digits after it is not an exponent: both positions go back, and "12 east" reads
    // as 12.
    const std::size_t mark = n;
    const std::size_t markI = i;
    take('e');
    c = peek();
    if (c == '+' || c == '-') take(static_cast<char>(c));
    bool expDigit = false;
    while ((c = peek()) >= '0' && c <= '9') {
      take(static_cast<char>(c));
      expDigit = true;
    }
    if (!expDigit) {
      n = mark;
      i = markI;
    }
  }
  double value = 0;
  auto res = std::from_chars(buf, buf + n, value);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is an error, as for any number too large.
    const std::string_view taken(buf, n);
    // from_chars reports both cases with one error code, so the exponent's sign tells them apart:
    // "1e-400" gives 0 and "1e400" throws.
    const auto e = taken.find('e');
    if (e == std::string_view::npos || e + 1 >= n || taken[e + 1] != '-')
      throw std::range_error("number too large");
    value = 0;
  }
  return negative ? -value : value;
}

double fixedField(std::string_view line, std::size_t column, std::size_t width) {
  // Columns count from 1, so 0 would wrap around in the subtraction below, and a start past the
  // line's end would make substr throw.
  if (column < 1 || column > line.size()) return 0;
  return leadingNumber(line.substr(column - 1, width));
}

bool parseNumber(std::string_view text, double& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return false;
  std::string s(text);
  bool negative = false;
  std::size_t start = 0;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    start = 1;
  }
  for (auto& c : s)
    if (c == 'D' || c == 'd') c = 'e';
  // The first sign is already taken off; without this test from_chars would accept the second one
  // in "+-5".
  if (start >= s.size() || s[start] == '+' || s[start] == '-') return false;
  double v = 0;
  auto res = std::from_chars(s.data() + start, s.data() + s.size(), v);
  // The number must reach the end of the text, so "12abc" fails, as does "1e400"; value is set
  // only on success.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  value = negative ? -v : v;
  return true;
}

std::string plainNumber(double value) { return plainFromDecimal(detail::toDecimal(value, 15), 15); }

std::string plainNumber(float value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  // Seven significant digits of the single value itself.
  char buf[32];
  // Rounding to seven digits before widening keeps 0.1f as "0.1"; widened directly it would show
  // the digits of 0.10000000149.
  auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 6);
  std::string_view s(buf, res.ptr - buf);
  double rounded = 0;
  std::from_chars(s.data(), s.data() + s.size(), rounded);
  return plainFromDecimal(detail::toDecimal(value < 0 ? -rounded : rounded, 7), 7);
}

std::string plainNumber(int value) { return std::to_string(value); }
std::string plainNumber(long value) { return std::to_string(value); }

std::string printNumber(double value) {
  std::string text = plainNumber(value);
  // plainNumber writes the minus itself, so only other values get the blank: "-5 " and " 5 ".
  return (value < 0 ? "" : " ") + text + " ";
}

std::string printNumber(float value) {
  std::string text = plainNumber(value);
  return (value < 0 ? "" : " ") + text + " ";
}

double roundTo15(double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  char buf[64];
  // One digit before the point and 14 after it make 15.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  double out = 0;
  std::from_chars(buf, res.ptr, out);
  return out;
}

}  // namespace difral::text
