#pragma once
// The content checks of our formats whose headers are numbers alone (see ContentCheck in
// format.h): the shape of the header lines, which the formats with keywords or magic bytes
// need not share, and the shape of plain number columns.
#include <string_view>

namespace difral {

bool looksLikeScintag(std::string_view head);  // start, end, step and a matching count
bool looksLikeDbws(std::string_view head);     // start, step and end, then up to 8 values a line
bool looksLikeLhpm(std::string_view head);     // start, step and end, then 10 values a line
bool looksLikeRiet7(std::string_view head);    // text lines, then start, step and end

// The columns of a plain number file (every line of the head but a first title line holds the
// same count of numbers): 1 to 3, or 0 when the head is not such a file.
int plainColumns(std::string_view head);

}  // namespace difral
