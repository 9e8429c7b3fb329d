#pragma once
// Lines of a text file. A carriage return, a CR LF pair and a lone line feed each end a line,
// so files from any system read alike. Writers always end lines with CR LF (kCrLf).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/word_scan.h"

namespace difral::text {

inline constexpr std::string_view kCrLf = "\r\n";

// Walks the lines of a byte buffer without copying them.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes, std::size_t start = 0) : bytes_(bytes), pos_(start) {}

  bool atEnd() const { return pos_ >= bytes_.size(); }
  // The next line without its terminator; an empty view at the end of the buffer.
  std::string_view next();
  // Skips up to n whole lines (a negative or zero n skips nothing); returns how many were skipped.
  long skip(long n);
  std::size_t position() const { return pos_; }

 private:
  std::string_view take(std::size_t len);

  std::string_view bytes_;
  std::size_t pos_;
};

// The number of lines in the buffer; a last line without a terminator counts as a line.
long countLines(std::string_view bytes);

// Calls visit(position) for the start of every line from `start` (itself a line's start) on,
// in one walk over the line ends, eight bytes at a time: a caller that needs only the first
// characters of most lines never walks the rest of them.
template <typename Visit>
void forEachLineStart(std::string_view bytes, std::size_t start, Visit&& visit) {
  const char* const b = bytes.data();
  const std::size_t n = bytes.size();
  if (start >= n) return;
  visit(start);
  // The line end at i starts a line at i + 1, unless it is the CR of a CR LF pair or the last
  // byte.
  auto lineEnd = [&](std::size_t i) {
    if (i + 1 >= n || (b[i] == '\r' && b[i + 1] == '\n')) return;
    visit(i + 1);
  };
  std::size_t i = start;
  if constexpr (word::kScan) {
    for (; i + 16 <= n; i += 16)
      for (unsigned ends = word::matches16(b + i, '\r') | word::matches16(b + i, '\n'); ends != 0;
           ends &= ends - 1)
        lineEnd(i + static_cast<std::size_t>(std::countr_zero(ends)));
  }
  for (; i < n; ++i)
    if (b[i] == '\r' || b[i] == '\n') lineEnd(i);
}

// True when the text holds nothing but blanks and tabs.
bool isBlank(std::string_view text);

// Lines as a file: each followed by CR LF.
std::string crlfText(const std::vector<std::string>& lines);
// A line as plain ASCII for the programs that read nothing else: every byte below 32 or above 126
// becomes a blank; then CR LF.
void appendAsciiLine(std::string& out, std::string_view line);

}  // namespace difral::text
