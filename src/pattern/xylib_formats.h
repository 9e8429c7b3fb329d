#pragma once
// The formats we do not read ourselves, read through xylib (the field library of x-y data
// files): one registry row each (PANalytical XRDML, Rigaku DAT, powder CIF, CSV ...), and the
// fallback of our own readers: where ours refuses a file that xylib reads in the same format
// (the ILL and PSI members of the Riet7 family), xylib's reading is used and reported.
#include <string>
#include <string_view>
#include <vector>

#include "pattern/format.h"

namespace difral {

// Reads the whole file as xylib's format `xylibName` ("xrdml", "riet7" ...): the first block,
// X from its first column, Y from its second (or the first, with X the point index, when it has
// one column), Z from a third column of standard deviations. Fills the measurement from xylib's
// metadata. Throws FormatFailure with xylib's own message when xylib cannot read the file.
Pattern readWithXylib(std::string_view xylibName, const ReadRequest& request, Ui& ui);

// "The file holds 3 ranges; the first one was read.", the report line of a reader that reads
// the first range of a file holding several.
std::string rangesLine(long ranges);

// xylib's description of a format ("PANalytical XRDML"); the name itself when unknown.
std::string xylibDescription(std::string_view xylibName);

// The rows of the xylib formats, in xylib's order; `bruker-raw` and `xrdml` read the files
// xylib refuses (RAW version 4, XRDML with <counts>) with our own readers.
const std::vector<FormatInfo>& xylibFormats();

// The xylib format that reads the files of our format `id` too ("riet7" for riet7, "uxd" for
// siemens ...); empty when there is none.
std::string_view xylibFallback(std::string_view id);

// The whole read of a file in a registry format: our reader first; when it refuses the file
// and xylib reads it in the same format, xylib's reading, with a report line that says so.
// The pattern, or nullopt after reporting the failure(s).
std::optional<Pattern> readFormatFile(const FormatInfo& format, const std::filesystem::path& path,
                                      const Session& session, Ui& ui);

}  // namespace difral
