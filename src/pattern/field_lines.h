#pragma once
// Data blocks of several values a line, as the GSAS, DBWS, LHPM, Riet7 and Wppf/Profit files
// hold them: reading fixed-width fields line by line, and writing k fields a line with a last,
// shorter line for the rest.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace difral {

// The lines from `start` on, without the blank lines that end the buffer.
std::vector<std::string_view> linesFrom(std::string_view bytes, std::size_t start);

// How many of the `perLine` fields of `width` columns a line holds: up to its last field that
// is not blank, so blank padding after the last value is not data.
int fieldsOnLine(std::string_view line, int perLine, std::size_t width);

struct FieldBlock {
  long taken = 0;            // fields handed over
  std::size_t nextLine = 0;  // the first line not read
};

// Reads fields of `width` columns, `perLine` a line, from lines[first] on, handing each to
// take(index, line, column) with index 1, 2, ... and the 1-based column of the field. Stops
// after `wanted` fields (all the lines hold when `wanted` is negative) or when the lines end.
// A field missing from the middle of the block reads as its position on the line says; on the
// last line read only the fields it holds count, so a short last line gives fewer fields.
template <class Take>
FieldBlock readFieldLines(const std::vector<std::string_view>& lines, std::size_t first,
                          long wanted, int perLine, std::size_t width, Take take) {
  FieldBlock block{0, first};
  while ((wanted < 0 || block.taken < wanted) && block.nextLine < lines.size()) {
    const std::string_view line = lines[block.nextLine++];
    const bool lastLine =
        block.nextLine == lines.size() || (wanted >= 0 && block.taken + perLine >= wanted);
    const int fields = lastLine ? fieldsOnLine(line, perLine, width) : perLine;
    for (int k = 0; k < fields && (wanted < 0 || block.taken < wanted); ++k)
      take(++block.taken, line, static_cast<std::size_t>(k) * width + 1);
    if (lastLine && fields < perLine) break;
  }
  return block;
}

// Appends points 1..n, `perLine` fields a line, each line ended by CR LF; a last line holds
// the remaining points when n is not a multiple of `perLine`.
template <class Field>
void appendFieldLines(std::string& out, long n, int perLine, Field field) {
  for (long i = 1; i <= n; ++i) {
    field(out, i);
    if (i % perLine == 0 || i == n) out += "\r\n";
  }
}

}  // namespace difral
