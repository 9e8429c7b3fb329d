#pragma once
// Small pieces that many readers share.
#include <string>
#include <string_view>
#include <vector>

#include "app/pattern.h"

namespace difral {

// The position after the first `ignoreLines` lines (a negative count skips none).
std::size_t skipIgnoredLines(std::string_view bytes, long ignoreLines);

// The lines after the ignored ones, without the blank lines that end the file.
std::vector<std::string_view> dataLines(std::string_view bytes, long ignoreLines);

// Reads up to `count` numbers of one line by free-field reading; false when it holds fewer.
bool lineNumbers(std::string_view line, int count, double* values);

// Throws text::EndOfData when `count` free-field values cannot fit in the bytes from `start`
// (each takes a byte at least: a digit, or the comma of an empty field), so that a count
// declared by a header is checked against the file before anything is allocated for it.
void needRoomForValues(std::string_view bytes, std::size_t start, double count);

// "Done..." with the time below it, the usual last report line of a reader.
std::string doneWithTime();

}  // namespace difral
