#include "text/free_field.h"

#include "text/numbers.h"

namespace difral::text {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

bool FreeFieldReader::atEnd() const {
  for (std::size_t i = pos_; i < bytes_.size(); ++i)
    if (!isSpace(bytes_[i]) && !isLineEnd(bytes_[i])) return false;
  return true;
}

void FreeFieldReader::skipDelimiter() {
  while (pos_ < bytes_.size() && isSpace(bytes_[pos_])) ++pos_;
  if (pos_ >= bytes_.size()) return;
  if (bytes_[pos_] == ',') {
    ++pos_;
  } else if (bytes_[pos_] == '\r') {
    ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  } else if (bytes_[pos_] == '\n') {
    ++pos_;
  }
}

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

double FreeFieldReader::readNumber() { return leadingNumber(nextField()); }

std::string FreeFieldReader::readText() {
  while (pos_ < bytes_.size() && (isSpace(bytes_[pos_]) || isLineEnd(bytes_[pos_]))) ++pos_;
  if (pos_ >= bytes_.size()) throw EndOfData();
  std::string text;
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
