#pragma once
// Fixed-width number fields of the instrument writers whose fields stand side by side with no
// separator: a text that fills its field gets a blank in front, so that a very large value
// never runs into the field before it.
#include <string>
#include <string_view>

#include "text/number_format.h"

namespace difral {

inline std::string columnField(double value, std::string_view pattern, std::size_t width) {
  std::string text = text::formatPattern(value, pattern);
  if (text.size() >= width) return " " + text;
  return text::rightAlign(text, width);
}

}  // namespace difral
