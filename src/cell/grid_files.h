#pragma once
// What the workbench's imports and exports do with the bytes of a file and the grids, as
// operations on plain parameters. The menu commands (grid_import_export.h) choose the file,
// report and read or write it.
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "cell/workbench.h"

namespace difral::cell {

// The records of "Import data (Ascii)": four values (h, k, l, value; weight 1) or five.
enum class RecordValues { Four, Five };

struct GridImport {
  long skipLines = 0;  // leading lines to skip (none when negative)
  RecordValues values = RecordValues::Four;
};

struct ImportResult {
  long records = 0;      // records written
  bool complete = true;  // false when the data ended inside a record
};

// Appends the records to the data grid from the first row without an H (row Rows - 2 when
// every row has one); each record adds a row. Read in free format; throws std::range_error for
// an h, k or l that does not fit.
ImportResult appendDataRecords(std::string_view bytes, const GridImport& import,
                               TextGrid& dataGrid);

// Appends theoretical/observed pairs to the standard grid from its first row without an
// observed value.
ImportResult appendCalibrationPairs(std::string_view bytes, long skipLines, TextGrid& standardGrid);

// The bytes of "Export data grid to ascii file": the header and the rows down to the first
// without an H, columns 2-5 right-aligned in 8 characters.
std::string dataGridFileText(const TextGrid& dataGrid);
// The bytes of "Export standard grid to ascii file": the rows down to the first empty
// theoretical value.
std::string standardGridFileText(const TextGrid& standardGrid);

// The first `rows` data rows as simulated peaks (h, k, l rounded, position and height).
// Throws std::range_error for an h, k or l that does not fit.
std::vector<SimulatedPeak> simulatedPeaksOf(const TextGrid& dataGrid, long rows);

struct PeakEntry {
  double position = 0;  // 2 theta
  double height = 0;
};

// The graph's peaks in the data grid: cleared, type 2 theta, positions and heights in the
// value and weight columns, one empty row after them.
void fillWithPeaks(Workbench& wb, const std::vector<PeakEntry>& peaks);

}  // namespace difral::cell
