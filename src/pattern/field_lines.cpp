/*
 * Cuts a buffer into line views and counts the fixed-width fields on a line, the groundwork for
 * readFieldLines. The views point into the caller's bytes, which must outlive them.
 */
#include "pattern/field_lines.h"

#include <algorithm>

#include "text/lines.h"

namespace difral {

std::vector<std::string_view> linesFrom(std::string_view bytes, std::size_t start) {
  text::LineCursor cursor(bytes, start);
  std::vector<std::string_view> lines;
  // Without the min, a start past the end would wrap the unsigned subtraction into a huge
  // reservation.
  lines.reserve((bytes.size() - std::min(start, bytes.size())) / 64 + 1);
  while (!cursor.atEnd()) lines.push_back(cursor.next());
  while (!lines.empty() && text::isBlank(lines.back())) lines.pop_back();
  return lines;
}

int fieldsOnLine(std::string_view line, int perLine, std::size_t width) {
  int fields = 0;
  for (int k = 0; k < perLine; ++k) {
    const std::size_t column = static_cast<std::size_t>(k) * width;
    if (column >= line.size()) break;
    // With width 8, a 20-character line's third field starts at column 16 and counts although cut
    // short.
    if (!text::isBlank(line.substr(column, width))) fields = k + 1;
  }
  return fields;
}

}  // namespace difral
