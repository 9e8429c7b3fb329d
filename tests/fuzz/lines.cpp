// The line readers on any bytes: the cursor, the counts, the skipped and data lines, and the
// fixed-width field blocks of the GSAS, DBWS, LHPM, Riet7 and Wppf readers. The first byte picks
// the lines to skip, the fields a line and their width.
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "pattern/field_lines.h"
#include "pattern/read_helpers.h"
#include "text/lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace difral;
  if (size < 1) return 0;
  const unsigned pick = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  text::LineCursor cursor(bytes);
  long lines = 0;
  while (!cursor.atEnd()) {
    const std::size_t before = cursor.position();
    const std::string_view line = cursor.next();
    text::isBlank(line);
    if (cursor.position() <= before || line.size() > bytes.size()) __builtin_trap();
    ++lines;
  }
  if (lines != text::countLines(bytes)) __builtin_trap();
  text::LineCursor skipping(bytes);
  const long skip = static_cast<long>(pick % 9) - 1;
  if (skipping.skip(skip) > (skip > 0 ? skip : 0)) __builtin_trap();

  const long ignore = static_cast<long>(pick % 5) - 1;
  if (skipIgnoredLines(bytes, ignore) > bytes.size()) __builtin_trap();
  for (std::string_view line : dataLines(bytes, ignore)) {
    double values[3];
    try {
      lineNumbers(line, static_cast<int>(pick % 3) + 1, values);
    } catch (const std::range_error&) {  // a number too large for a double
    }
  }
  const std::vector<std::string_view> block = linesFrom(bytes, 0);
  const int perLine = static_cast<int>(pick % 10) + 1;
  const std::size_t width = pick / 10 % 16 + 1;
  const long wanted = static_cast<long>(pick % 7) * 7 - 1;
  readFieldLines(block, 0, wanted, perLine, width,
                 [](long, std::string_view, std::size_t column) {
                   if (column < 1) __builtin_trap();
                 });
  return 0;
}
