#pragma once
// PANalytical XRDML files. xylib reads those with <intensities>; newer files (XRDML 2) hold
// <counts> instead, which xylib refuses: our own reader takes them.
#include <string_view>

#include "pattern/format.h"

namespace difral {

// Our reading of the first scan: 2 theta from its start and end positions (or its list of
// positions), Y the counts (or intensities) as they are. Throws FormatFailure when the file
// has no such scan.
Pattern readXrdml(std::string_view bytes);

// The reader of the `xrdml` row: xylib first, then readXrdml, and the report says which read it.
Pattern readXrdmlFile(const ReadRequest& request, Ui& ui);

}  // namespace difral
