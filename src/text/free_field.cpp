/*
 * Splits a byte buffer into numbers and texts, one field per read. A read skips leading blanks and
 * line ends, takes its field, then eats the one delimiter after it, so the next read starts on a
 * fresh field. readNumber converts short decimals while scanning and leaves the others to
 * nextField. The buffer is viewed, not copied, and must outlive the reader.
 */
#include "text/free_field.h"

#include <charconv>

#include "text/numbers.h"

namespace difral::text {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

bool FreeFieldReader::onlyBlanksLeft() const {
  for (std::size_t i = pos_; i < bytes_.size(); ++i)
    if (!isSpace(bytes_[i]) && !isLineEnd(bytes_[i])) return false;
  return true;
}

// A comma at the start gives an empty field, and skipDelimiter still moves past it: "1,,2" yields
// 1, an empty view, then 2.
std::string_view FreeFieldReader::nextField() {
  while (pos_ < bytes_.size() && (isSpace(bytes_[pos_]) || isLineEnd(bytes_[pos_]))) ++pos_;
  if (pos_ >= bytes_.size()) throw EndOfData();
  const std::size_t begin = pos_;
  while (pos_ < bytes_.size()) {
    const char c = bytes_[pos_];
    if (isSpace(c) || isLineEnd(c) || c == ',') break;
    ++pos_;
  }
  std::string_view field = bytes_.substr(begin, pos_ - begin);
  skipDelimiter();
  return field;
}

namespace {

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

double FreeFieldReader::readNumber() {
  // The common field, "-123.456" with few digits, is converted while it is scanned.
  const char* const data = bytes_.data();
  const char* const end = data + bytes_.size();
  const char* p = data + pos_;
  while (p < end && (isSpace(*p) || isLineEnd(*p))) ++p;
  const char* const begin = p;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  // Characters below '0' wrap to large unsigned values, so one comparison with 10 rejects them
  // too.
  auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - '0'); };
  // May wrap on a long field, harmlessly: beyond 15 digits it is not used.
  unsigned long long mantissa = 0;
  const char* const intStart = p;
  for (; p < end && digit(*p) < 10; ++p) mantissa = mantissa * 10 + digit(*p);
  int digits = static_cast<int>(p - intStart);
  int places = 0;
  if (p < end && *p == '.') {
    const char* const fracStart = ++p;
    for (; p < end && digit(*p) < 10; ++p) mantissa = mantissa * 10 + digit(*p);
    places = static_cast<int>(p - fracStart);
    digits += places;
  }
  const bool fieldEnds = p == end || isSpace(*p) || isLineEnd(*p) || *p == ',';
  // Fifteen digits stay below 2^53, so mantissa and power are both exact and the division rounds
  // only once: -123.456 is 123456 / 1000, negated.
  if (fieldEnds && digits > 0 && digits <= 15) {
    pos_ = static_cast<std::size_t>(pastDelimiter(p, end) - data);
    const double value = static_cast<double>(mantissa) / kExactPowersOfTen[places];
    return negative ? -value : value;
  }
  // Back to the field's first character, so nextField takes it whole, or throws EndOfData when
  // nothing is left.
  pos_ = static_cast<std::size_t>(begin - data);
  const std::string_view field = nextField();
  double value = 0;
  // Other plain numbers (exponents, many digits) still need no character-by-character scan.
  if (!field.empty() &&
      (field[0] == '-' || field[0] == '.' || (field[0] >= '0' && field[0] <= '9'))) {
    const auto res = std::from_chars(field.data(), field.data() + field.size(), value);
    // A partial match, such as 12abc, goes on to leadingNumber.
    if (res.ec == std::errc() && res.ptr == field.data() + field.size()) return value;
  }
  return leadingNumber(field);
}

std::string FreeFieldReader::readText() {
  while (pos_ < bytes_.size() && (isSpace(bytes_[pos_]) || isLineEnd(bytes_[pos_]))) ++pos_;
  if (pos_ >= bytes_.size()) throw EndOfData();
  std::string text;
  // Commas and line ends inside quotes belong to the text; without a closing quote it runs to the
  // end of the data.
  if (bytes_[pos_] == '"') {
    const std::size_t close = bytes_.find('"', pos_ + 1);
    const std::size_t end = close == std::string_view::npos ? bytes_.size() : close;
    text.assign(bytes_.substr(pos_ + 1, end - pos_ - 1));
    pos_ = close == std::string_view::npos ? end : end + 1;
    skipDelimiter();
    return text;
  }
  const std::size_t begin = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !isLineEnd(bytes_[pos_])) ++pos_;
  std::size_t end = pos_;
  while (end > begin && isSpace(bytes_[end - 1])) --end;
  text.assign(bytes_.substr(begin, end - begin));
  skipDelimiter();
  return text;
}

}  // namespace difral::text
