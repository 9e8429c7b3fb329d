#include "text/lines.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace difral::text {

namespace {

// Eight bytes at a time: a word whose bytes are marked, in their top bits, where they equal a
// given byte. Exact for every byte (no carry crosses from one byte into the next).
constexpr bool kWordScan = std::endian::native == std::endian::little;
constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
constexpr std::uint64_t kTops = 0x8080808080808080ULL;
constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

std::uint64_t wordAt(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

std::uint64_t bytesEqual(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kEachByte * static_cast<unsigned char>(c));
  return ~(((x & kLow7) + kLow7) | x) & kTops;
}

// The number of marked bytes of a word from bytesEqual.
long markedCount(std::uint64_t marks) {
  return static_cast<long>(((marks >> 7) * kEachByte) >> 56);
}

}  // namespace

std::string_view LineCursor::next() {
  if (atEnd()) return {};
  const char* begin = bytes_.data() + pos_;
  const std::size_t left = bytes_.size() - pos_;
  std::size_t len = 0;
  if constexpr (kWordScan) {
    for (; len + 8 <= left; len += 8) {
      const std::uint64_t w = wordAt(begin + len);
      if (const std::uint64_t ends = bytesEqual(w, '\r') | bytesEqual(w, '\n')) {
        len += static_cast<std::size_t>(std::countr_zero(ends)) / 8;
        return take(len);
      }
    }
  }
  while (len < left && begin[len] != '\r' && begin[len] != '\n') ++len;
  return take(len);
}

std::string_view LineCursor::take(std::size_t len) {
  std::string_view line(bytes_.data() + pos_, len);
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
  const char* b = bytes.data();
  const std::size_t n = bytes.size();
  long count = 0;
  std::size_t i = 0;
  if constexpr (kWordScan) {
    std::uint64_t crs = 0;  // the CR marks of the word before
    for (; i + 8 <= n; i += 8) {
      const std::uint64_t w = wordAt(b + i);
      const std::uint64_t cr = bytesEqual(w, '\r');
      const std::uint64_t lf = bytesEqual(w, '\n') & ~((cr << 8) | (crs >> 56));
      count += markedCount(cr | lf);
      crs = cr;
    }
  }
  for (; i < n; ++i)
    if (b[i] == '\r' || (b[i] == '\n' && (i == 0 || b[i - 1] != '\r'))) ++count;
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
