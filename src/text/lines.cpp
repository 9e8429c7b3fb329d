#include "text/lines.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "text/word_scan.h"

namespace difral::text {

namespace {

using word::bytesEqual;
using word::markedCount;
using word::wordAt;
constexpr bool kWordScan = word::kScan;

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
#if defined(__SSE2__)
  // Sixteen bytes at a time, the line ends summed in the vector register. The bytes one place
  // back tell which LF follows a CR; the first block has no byte before it and is left to the
  // loop below.
  if (n >= 17) {
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), one = _mm_set1_epi8(1);
    __m128i sums = _mm_setzero_si128();
    for (i = 1; i + 16 <= n; i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i - 1));
      const __m128i crs = _mm_cmpeq_epi8(block, cr);
      const __m128i lfs = _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(block, lf));
      const __m128i ends = _mm_and_si128(_mm_or_si128(crs, lfs), one);
      sums = _mm_add_epi64(sums, _mm_sad_epu8(ends, _mm_setzero_si128()));
    }
    count = _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    if (b[0] == '\r' || b[0] == '\n') ++count;
  }
#else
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
#endif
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
