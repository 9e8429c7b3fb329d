#include "text/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "text/decimal.h"

namespace difral::text {

namespace {

bool isDigitChar(char c) { return c == '#' || c == '0' || c == '.'; }

// Rounds the digits half away from zero so that `decimals` places after the point remain.
void roundDecimal(detail::Decimal& d, int decimals) {
  const int keep = d.pointPos + decimals;
  if (keep >= d.len) return;
  if (keep < 0) {
    d.len = 0;
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.len = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[i];
    } else {
      // All nines: the digits become a single 1 one place further left.
      d.digits[0] = '1';
      d.len = 1;
      ++d.pointPos;
    }
  }
  while (d.len > 0 && d.digits[d.len - 1] == '0') --d.len;
}

}  // namespace

NumberPattern::NumberPattern(std::string_view pattern) {
  std::size_t first = 0;
  while (first < pattern.size() && !isDigitChar(pattern[first])) ++first;
  std::size_t last = first;
  while (last < pattern.size() && isDigitChar(pattern[last])) ++last;
  prefix_ = pattern.substr(0, first);
  suffix_ = pattern.substr(last);
  bool afterPoint = false;
  for (std::size_t i = first; i < last; ++i) {
    const char c = pattern[i];
    if (c == '.') {
      afterPoint = true;
      hasPoint_ = true;
    } else if (!afterPoint) {
      if (c == '0') ++intZeros_;
    } else {
      ++maxDecimals_;
      if (c == '0') minDecimals_ = maxDecimals_;
    }
  }
  framing_ = prefix_.size() + suffix_.size() + (hasPoint_ ? 1 : 0);
}

namespace {

void render(std::string& out, detail::Decimal d, std::size_t width, const std::string& prefix,
            const std::string& suffix, int intZeros, bool hasPoint, int minDecimals,
            int maxDecimals) {
  roundDecimal(d, maxDecimals);
  const bool zero = d.len == 0;
  if (zero) d.pointPos = 0;
  const bool minus = d.negative && !zero;
  const int intDigits = d.pointPos > 0 ? d.pointPos : 0;
  const int intShown = intDigits > intZeros ? intDigits : intZeros;
  const int significantDecimals = d.len - d.pointPos;
  int decimals = significantDecimals < maxDecimals ? significantDecimals : maxDecimals;
  if (decimals < minDecimals) decimals = minDecimals;
  const std::size_t length = prefix.size() + (minus ? 1 : 0) + static_cast<std::size_t>(intShown) +
                             (hasPoint ? 1 + static_cast<std::size_t>(decimals) : 0) +
                             suffix.size();
  if (length < width) out.append(width - length, ' ');
  out += prefix;
  if (minus) out.push_back('-');
  out.append(static_cast<std::size_t>(intShown - intDigits), '0');
  for (int i = 0; i < intDigits; ++i) out.push_back(i < d.len ? d.digits[i] : '0');
  if (hasPoint) {
    out.push_back('.');
    for (int place = 0; place < decimals; ++place) {
      const int index = d.pointPos + place;
      out.push_back(index < 0 || index >= d.len ? '0' : d.digits[index]);
    }
  }
  out += suffix;
}

}  // namespace

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

namespace {

constexpr unsigned long long kWholePowersOfTen[] = {1ULL,
                                                    10ULL,
                                                    100ULL,
                                                    1000ULL,
                                                    10000ULL,
                                                    100000ULL,
                                                    1000000ULL,
                                                    10000000ULL,
                                                    100000000ULL,
                                                    1000000000ULL,
                                                    10000000000ULL,
                                                    100000000000ULL,
                                                    1000000000000ULL,
                                                    10000000000000ULL,
                                                    100000000000000ULL,
                                                    1000000000000000ULL,
                                                    10000000000000000ULL};

// The number of decimal digits of m below 10^16; none for 0.
int digitCount(unsigned long long m) {
  // log10(2) is about 1233 / 4096: the estimate is the count or one less.
  const int estimate = (static_cast<int>(std::bit_width(m)) * 1233) >> 12;
  return estimate + (m >= kWholePowersOfTen[estimate] ? 1 : 0);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

template <typename Whole>
inline __attribute__((always_inline)) char* NumberPattern::writeDigits(char* to, Whole m,
                                                                       bool minus,
                                                                       std::size_t width,
                                                                       bool fits) const {
  // The decimals shown: trailing zeros go, down to the fewest the pattern asks for; two at a
  // time, then the last one.
  int decimals = maxDecimals_;
  int optional = maxDecimals_ - minDecimals_;
  while (optional >= 2 && m % 100 == 0) {
    m /= 100;
    decimals -= 2;
    optional -= 2;
  }
  if (optional >= 1 && m % 10 == 0) {
    m /= 10;
    --decimals;
  }
  std::size_t fieldLength = width;
  if (!fits) {
    const int intDigits = std::max(digitCount(m) - decimals, 0);
    const int intShown = std::max(intDigits, intZeros_);
    const std::size_t length =
        framing_ + (minus ? 1 : 0) + static_cast<std::size_t>(intShown + decimals);
    if (length > kFieldRoom) return nullptr;
    fieldLength = std::max(length, width);
  }
  // Blanks under the whole field, written over by its characters; the usual field takes one
  // fixed-size store.
  constexpr std::size_t kBlanks = 32;
  if (fieldLength <= kBlanks)
    std::memset(to, ' ', kBlanks);
  else
    std::memset(to, ' ', fieldLength);

  char* const end = to + fieldLength;
  char* o = end;
  if (!suffix_.empty()) {
    o -= suffix_.size();
    std::memcpy(o, suffix_.data(), suffix_.size());
  }
  auto pair = [&o](Whole& v) {
    const auto at = static_cast<unsigned>(v % 100) * 2;
    v /= 100;
    std::memcpy(o -= 2, kDigitPairs + at, 2);
  };
  int places = decimals;
  for (; places >= 2; places -= 2) pair(m);
  if (places == 1) {
    *--o = static_cast<char>('0' + m % 10);
    m /= 10;
  }
  if (hasPoint_) *--o = '.';
  char* const intEnd = o;
  while (m >= 100) pair(m);
  if (m >= 10)
    pair(m);
  else if (m > 0)
    *--o = static_cast<char>('0' + m);
  for (int shown = static_cast<int>(intEnd - o); shown < intZeros_; ++shown) *--o = '0';
  if (minus) *--o = '-';
  if (!prefix_.empty()) {
    o -= prefix_.size();
    std::memcpy(o, prefix_.data(), prefix_.size());
  }
  return end;
}

// The usual case, done in integers: the value scaled to its last decimal place and rounded.
// Rounding to 15 significant digits first can only change the result near a half, so values
// close to a half take the exact road instead. The field is built from its right end: the end
// of its width when it surely fits, else where its counted digits put it.
char* NumberPattern::writeTo(char* to, double value, std::size_t width) const {
  if (maxDecimals_ > 15 || width > kFieldRoom) return nullptr;
  const double scaled = std::fabs(value) * kPowersOfTen[maxDecimals_];
  if (!(scaled < 1e15)) return nullptr;
  // A field whose digits surely fit its width, a minus sign included, ends at to + width: its
  // end, and so the next field's start, is known before its digits are.
  const long digitsRoom = static_cast<long>(width) - static_cast<long>(framing_) - 1;
  const bool fits = digitsRoom >= intZeros_ + maxDecimals_ &&
                    (digitsRoom > 15 || scaled < kPowersOfTen[digitsRoom] - 1);
  // Below 2^53 the truncation is the floor, and both it and the fraction are exact.
  auto m = static_cast<unsigned long long>(static_cast<long long>(scaled));
  const double fraction = scaled - static_cast<double>(m);
  if (std::fabs(fraction - 0.5) <= 1e-14 * (scaled + 1)) return nullptr;
  if (fraction > 0.5) ++m;
  const bool minus = value < 0 && m != 0;
  // Most scaled values fit 32 bits, whose digits come cheaper.
  if (m <= 0xFFFFFFFFULL)
    return writeDigits(to, static_cast<std::uint32_t>(m), minus, width, fits);
  return writeDigits(to, m, minus, width, fits);
}

bool NumberPattern::appendScaled(std::string& out, double value, std::size_t width) const {
  char field[kFieldRoom];
  const char* end = writeTo(field, value, width);
  if (!end) return false;
  out.append(field, static_cast<std::size_t>(end - field));
  return true;
}

void NumberPattern::appendExact(std::string& out, double value, std::size_t width) const {
  render(out, detail::toDecimal(value, 15), width, prefix_, suffix_, intZeros_, hasPoint_,
         minDecimals_, maxDecimals_);
}

std::string NumberPattern::format(double value) const {
  std::string out;
  appendTo(out, value);
  return out;
}

std::string NumberPattern::format(float value) const {
  std::string out;
  render(out, detail::toDecimal(static_cast<double>(value), 7), 0, prefix_, suffix_, intZeros_,
         hasPoint_, minDecimals_, maxDecimals_);
  return out;
}

std::string formatPattern(double value, std::string_view pattern) {
  return NumberPattern(pattern).format(value);
}

std::string formatPattern(float value, std::string_view pattern) {
  return NumberPattern(pattern).format(value);
}

std::string rightAlign(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out.append(text);
  return out;
}

std::string formatRight(double value, std::string_view pattern, std::size_t width) {
  std::string out;
  NumberPattern(pattern).appendTo(out, value, width);
  return out;
}

}  // namespace difral::text
