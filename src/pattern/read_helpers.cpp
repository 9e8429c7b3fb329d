/*
 * Helpers that step over ignored lines, collect data lines, read a row of numbers and check a
 * declared count against the bytes left.
 */
#include "pattern/read_helpers.h"

#include <algorithm>

#include "text/clock.h"
#include "text/free_field.h"
#include "text/lines.h"

namespace difral {

std::size_t skipIgnoredLines(std::string_view bytes, long ignoreLines) {
  text::LineCursor cursor(bytes);
  cursor.skip(ignoreLines);
  return cursor.position();
}

std::vector<std::string_view> dataLines(std::string_view bytes, long ignoreLines) {
  text::LineCursor cursor(bytes, skipIgnoredLines(bytes, ignoreLines));
  std::vector<std::string_view> lines;
  while (!cursor.atEnd()) lines.push_back(cursor.next());
  while (!lines.empty() && text::isBlank(lines.back())) lines.pop_back();
  return lines;
}

void needRoomForValues(std::string_view bytes, std::size_t start, double count) {
  // std::min keeps the unsigned subtraction from wrapping when start lies past the end. With 10
  // bytes left, up to 11 values are accepted.
  const double room = static_cast<double>(bytes.size() - std::min(start, bytes.size())) + 1;
  if (!(count <= room)) throw text::EndOfData();
}

bool lineNumbers(std::string_view line, int count, double* values) {
  text::FreeFieldReader reader(line);
  for (int i = 0; i < count; ++i) {
    // Numbers already stored in values stay there when the line runs short.
    if (reader.atEnd()) return false;
    values[i] = reader.readNumber();
  }
  return true;
}

std::string doneWithTime() { return "Done...\r\n" + text::now(); }

}  // namespace difral
