#pragma once
// A line built from print items, with print zones every 14 columns (1, 15, 29, 43, ...).
#include <string>
#include <string_view>

namespace difral::text {

class PrintLine {
 public:
  PrintLine& operator<<(std::string_view text) {
    text_.append(text);
    return *this;
  }
  // Moves to the next zone start, a column of the form 14k + 1 after the current position.
  PrintLine& zone();
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

}  // namespace difral::text
