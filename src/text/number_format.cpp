#include "text/number_format.h"

#include "text/decimal.h"

namespace difral::text {

namespace {

struct DigitPattern {
  std::string_view prefix, suffix;
  int intZeros = 0;
  bool hasPoint = false;
  int minDecimals = 0;
  int maxDecimals = 0;
};

bool isDigitChar(char c) { return c == '#' || c == '0' || c == '.'; }

DigitPattern parsePattern(std::string_view pattern) {
  DigitPattern p;
  std::size_t first = 0;
  while (first < pattern.size() && !isDigitChar(pattern[first])) ++first;
  std::size_t last = first;
  while (last < pattern.size() && isDigitChar(pattern[last])) ++last;
  p.prefix = pattern.substr(0, first);
  p.suffix = pattern.substr(last);
  bool afterPoint = false;
  for (std::size_t i = first; i < last; ++i) {
    const char c = pattern[i];
    if (c == '.') {
      if (afterPoint) continue;
      afterPoint = true;
      p.hasPoint = true;
    } else if (!afterPoint) {
      if (c == '0') ++p.intZeros;
    } else {
      ++p.maxDecimals;
      if (c == '0') p.minDecimals = p.maxDecimals;
    }
  }
  return p;
}

// Rounds the digits half away from zero so that `decimals` places after the point remain.
void roundDecimal(detail::Decimal& d, int decimals) {
  const int keep = d.pointPos + decimals;
  const int len = static_cast<int>(d.digits.size());
  if (keep >= len) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.pointPos;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

std::string render(detail::Decimal d, std::string_view patternText) {
  const DigitPattern p = parsePattern(patternText);
  roundDecimal(d, p.maxDecimals);
  const bool zero = d.digits.empty();
  if (zero) d.pointPos = 0;
  const int len = static_cast<int>(d.digits.size());

  std::string out;
  out.reserve(patternText.size() + 24);
  out.append(p.prefix);
  if (d.negative && !zero) out.push_back('-');
  const int intDigits = d.pointPos > 0 ? d.pointPos : 0;
  for (int i = intDigits; i < p.intZeros; ++i) out.push_back('0');
  for (int i = 0; i < intDigits; ++i) out.push_back(i < len ? d.digits[static_cast<std::size_t>(i)] : '0');
  if (p.hasPoint) {
    out.push_back('.');
    // Fraction digits: leading zeros when the point lies left of the digits.
    int shown = 0;
    const int fracLen = len - d.pointPos;  // significant places after the point
    for (int place = 0; place < fracLen && place < p.maxDecimals; ++place, ++shown) {
      const int index = d.pointPos + place;
      out.push_back(index < 0 ? '0' : d.digits[static_cast<std::size_t>(index)]);
    }
    for (; shown < p.minDecimals; ++shown) out.push_back('0');
  }
  out.append(p.suffix);
  return out;
}

}  // namespace

std::string formatPattern(double value, std::string_view pattern) {
  return render(detail::toDecimal(value, 15), pattern);
}

std::string formatPattern(float value, std::string_view pattern) {
  return render(detail::toDecimal(static_cast<double>(value), 7), pattern);
}

std::string rightAlign(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out.append(text);
  return out;
}

}  // namespace difral::text
