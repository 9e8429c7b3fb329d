#pragma once
// Lines of a text file. A carriage return, a CR LF pair and a lone line feed each end a line,
// so files from any system read alike. Writers always end lines with CR LF (kCrLf).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// True when the text holds nothing but blanks and tabs.
bool isBlank(std::string_view text);

// Lines as a file: each followed by CR LF.
std::string crlfText(const std::vector<std::string>& lines);
// A line as plain ASCII for the programs that read nothing else: every byte below 32 or above 126
// becomes a blank; then CR LF.
void appendAsciiLine(std::string& out, std::string_view line);

}  // namespace difral::text
