#include "text/lines.h"

#include <cstring>

namespace difral::text {

std::string_view LineCursor::next() {
  if (atEnd()) return {};
  const char* begin = bytes_.data() + pos_;
  const std::size_t left = bytes_.size() - pos_;
  std::size_t len = 0;
  while (len < left && begin[len] != '\r' && begin[len] != '\n') ++len;
  std::string_view line(begin, len);
  pos_ += len;
  if (pos_ < bytes_.size()) {
    if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return line;
}

long LineCursor::skip(long n) {
  long skipped = 0;
  while (skipped < n && !atEnd()) {
    next();
    ++skipped;
  }
  return skipped;
}

long countLines(std::string_view bytes) {
  LineCursor cursor(bytes);
  long count = 0;
  while (!cursor.atEnd()) {
    cursor.next();
    ++count;
  }
  return count;
}

bool isBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

}  // namespace difral::text
