#pragma once
// Bruker (Siemens) RAW binary patterns. xylib reads versions 1 to 3; version 4 files, which
// xylib refuses, are read by our own reader.
#include <string_view>

#include "pattern/format.h"

namespace difral {

// "RAW " (version 1), "RAW2", "RAW1.01" (version 3) or "RAW4.00" at the start of the file.
bool looksLikeBrukerRaw(std::string_view head);

// Our reading of a version 4 file: the first range, X from its start and step, Y the counts of
// each step divided by the step time (counts per second, as the instrument software exports
// them). `ranges`, when given, receives how many ranges the file holds. Throws FormatFailure
// when the file is not a readable version 4 file.
Pattern readBrukerRaw4(std::string_view bytes, long* ranges = nullptr);

// The reader of the `bruker-raw` row: xylib first; a version 4 file xylib cannot read is read
// by readBrukerRaw4, and the report says so.
Pattern readBrukerRawFile(const ReadRequest& request, Ui& ui);

}  // namespace difral
