#pragma once
// Free-field reading: numbers one after the other, separated by blanks, tabs, commas or line
// ends, which carry no meaning. A field that is not a number reads as 0; two commas in a row
// hold an empty field. Reading past the end of the data throws EndOfData.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace difral::text {

struct EndOfData : std::runtime_error {
  EndOfData() : std::runtime_error("read past the end of the file") {}
};

class FreeFieldReader {
 public:
  explicit FreeFieldReader(std::string_view bytes, std::size_t start = 0)
      : bytes_(bytes), pos_(start) {}

  // True when nothing but blanks and line ends is left, so trailing blank lines are not data.
  bool atEnd() const {
    if (pos_ < bytes_.size()) {
      const char c = bytes_[pos_];
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return onlyBlanksLeft();
  }
  double readNumber();
  // A text field runs to the next comma or line end (quotes, when it starts with one, enclose it).
  std::string readText();
  std::size_t position() const { return pos_; }

 private:
  bool onlyBlanksLeft() const;
  std::string_view nextField();
  // Past the delimiter that starts at p: blanks, then one comma or line end.
  static const char* pastDelimiter(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end) return p;
    if (*p == ',' || *p == '\n') return p + 1;
    if (*p == '\r') return p + 1 < end && p[1] == '\n' ? p + 2 : p + 1;
    return p;
  }
  void skipDelimiter() {
    const char* const data = bytes_.data();
    pos_ = static_cast<std::size_t>(pastDelimiter(data + pos_, data + bytes_.size()) - data);
  }

  std::string_view bytes_;
  std::size_t pos_;
};

}  // namespace difral::text
