#pragma once
// The content checks of our formats whose headers are numbers alone (see ContentCheck in
// format.h): the shape of the header lines, which the formats with keywords or magic bytes
// need not share, and the shape of plain number columns.
#include <string_view>
#include <vector>

namespace difral {

bool looksLikeScintag(std::string_view head);  // start, end, step and a matching count
bool looksLikeDbws(std::string_view head);     // start, step and end, then up to 8 values a line
bool looksLikeLhpm(std::string_view head);     // start, step and end, then 10 values a line
bool looksLikeRiet7(std::string_view head);    // text lines, then start, step and end

// The shape of a file of number columns: every line of the head holds the same count of numbers
// (1 to 3), but for blank lines, comment lines anywhere and text header lines before the
// numbers. `columns` is 0 when the head is not such a file.
struct ColumnShape {
  int columns = 0;
  bool textLines = false;  // comment or header lines, which free-field reading would take as 0
};
ColumnShape columnShape(std::string_view head);

// A comment line of a columns file: its first character that is not a blank is "#", "!" or ";".
bool commentLine(std::string_view line);

// The numbers at the start of a line (its words split at blanks, tabs and commas), up to its
// first word that is not one.
std::vector<double> leadingNumbers(std::string_view line);

}  // namespace difral
