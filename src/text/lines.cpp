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
  // counts too. Written as independent sums so the compiler can take many bytes at a time.
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t crs = 0, lfs = 0, pairs = 0;
  for (std::size_t i = 0; i < n; ++i) {
    crs += b[i] == '\r';
    lfs += b[i] == '\n';
  }
  for (std::size_t i = 0; i + 1 < n; ++i) pairs += (b[i] == '\r') & (b[i + 1] == '\n');
  long count = static_cast<long>(crs + lfs - pairs);
  if (n > 0 && b[n - 1] != '\r' && b[n - 1] != '\n') ++count;
  return count;
}

bool isBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

std::string crlfText(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += kCrLf;
  }
  return out;
}

void appendAsciiLine(std::string& out, std::string_view line) {
  for (char c : line) {
    const auto code = static_cast<unsigned char>(c);
    out += code < 32 || code > 126 ? ' ' : c;
  }
  out += kCrLf;
}

}  // namespace difral::text
