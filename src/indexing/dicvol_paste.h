#pragma once
// DICVOL's list of indexed lines, copied from its output and pasted back into the data grid:
// h, k and l in columns 1-4, 5-8 and 9-12, the observed value in 13-21.
//
//      1   0   0   4.2555   4.2549 ...
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell/workbench.h"

namespace difral {
class Ui;
}

namespace difral::indexing {

inline constexpr std::string_view kPasteError = " Error: Clipboard empty, something else ?";

struct PastedRow {
  long h = 0, k = 0, l = 0;
  std::string value;  // plain decimal text
};

struct PasteResult {
  std::vector<PastedRow> rows;
  bool failed = false;  // a line with a positive value held no h, k, l; the reading stopped there
};

// Reads the text (CR LF, CR or LF) up to its end or its first empty line; lines whose value is
// not above 0 are skipped.
PasteResult parseDicvolResults(std::string_view text);

// The data grid cleared and filled with the rows, from row 1.
void fillDataGrid(cell::Workbench& wb, const std::vector<PastedRow>& rows);

// "Paste DICVOL results in data grid": asks first; the grid is cleared and filled only when at
// least one line was read, else it stays as it was and the error is shown.
void pasteDicvolResults(cell::Workbench& wb, Ui& ui);

}  // namespace difral::indexing
