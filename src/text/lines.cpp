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
  // Every CR ends a line, and every LF that does not follow a CR; a last line without an end
  // counts too.
  long count = 0;
  char previous = '\0';
  for (const char c : bytes) {
    count += (c == '\r') | ((c == '\n') & (previous != '\r'));
    previous = c;
  }
  if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') ++count;
  return count;
}

bool isBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

}  // namespace difral::text
