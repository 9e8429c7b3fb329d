/*
 * Turns file bytes into grid rows and grid rows back into file bytes, without opening a file or
 * talking to the user. Both appending functions pick a start row, skip the leading lines and hand
 * a lambda to readRecords, which repeats it until the data is used up. The lambda holds the row by
 * reference and moves it down after each record. The text functions go the other way, from row 1
 * to the first row whose H or theoretical value is empty.
 */
#include "cell/grid_files.h"

#include "app/answers.h"
#include "cell/grid_editing.h"
#include "text/free_field.h"
#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

text::FreeFieldReader readerAfter(std::string_view bytes, long skipLines) {
  text::LineCursor lines(bytes);
  lines.skip(skipLines);
  return text::FreeFieldReader(bytes, lines.position());
}

// Reads records until the data end; a record cut off by the end of the data is dropped.
template <typename ReadRecord>
ImportResult readRecords(text::FreeFieldReader& reader, ReadRecord readRecord) {
  ImportResult result;
  try {
    while (!reader.atEnd()) {
      readRecord();
      ++result.records;
    }
  } catch (const text::EndOfData&) {
    // Only the end of the data is caught here. An index that does not fit passes on to the caller,
    // and the rows written before it stay.
    result.complete = false;
  }
  return result;
}

}  // namespace

ImportResult appendDataRecords(std::string_view bytes, const GridImport& import,
                               TextGrid& dataGrid) {
  TextGrid& g = dataGrid;
  long row = g.rows() - 2;
  for (long r = 1; r <= g.rows() - 2; ++r)
    if (g.empty(r, kColH)) {
      row = r;
      break;
    }
  if (row < 1) row = 1;
  const bool five = import.values == RecordValues::Five;
  text::FreeFieldReader reader = readerAfter(bytes, import.skipLines);
  return readRecords(reader, [&] {
    // The whole record is read before the grid is touched, so one that breaks off leaves no
    // half-filled row.
    const long h = roundWhole(reader.readNumber());
    const long k = roundWhole(reader.readNumber());
    const long l = roundWhole(reader.readNumber());
    const double value = reader.readNumber();
    const double weight = five ? reader.readNumber() : 1.0;
    g.addRow();
    g.setText(row, kColH, text::plainNumber(h));
    g.setText(row, kColK, text::plainNumber(k));
    g.setText(row, kColL, text::plainNumber(l));
    g.setText(row, kColValue, text::plainNumber(value));
    g.setText(row, kColWeight, five ? text::plainNumber(weight) : "1");
    ++row;
    g.select(row, g.col());
  });
}

ImportResult appendCalibrationPairs(std::string_view bytes, long skipLines,
                                    TextGrid& standardGrid) {
  TextGrid& g = standardGrid;
  // With rows 0 to 4 all filled, the start is 5, one past the end. It becomes valid only because
  // addRow runs before setText.
  long row = g.rows();
  for (long r = 1; r <= g.rows() - 1; ++r)
    if (g.empty(r, 1)) {
      row = r;
      break;
    }
  text::FreeFieldReader reader = readerAfter(bytes, skipLines);
  return readRecords(reader, [&] {
    const double theoretical = reader.readNumber();
    const double observed = reader.readNumber();
    g.addRow();
    g.setText(row, 0, text::plainNumber(theoretical));
    g.setText(row, 1, text::plainNumber(observed));
    ++row;
    g.select(row, g.col());
  });
}

std::string dataGridFileText(const TextGrid& g) {
  auto line = [&g](long r) {
    std::string out = g.text(r, kColH);
    // The blank before each padded column keeps values apart even when one fills all 8 characters.
    for (int c = kColK; c <= kColWeight; ++c) out += " " + text::rightAlign(g.text(r, c), 8);
    return out + std::string(text::kCrLf);
  };
  std::string bytes = line(0);
  for (long r = 1; r < g.rows() && !g.empty(r, kColH); ++r) bytes += line(r);
  return bytes;
}

std::string standardGridFileText(const TextGrid& g) {
  std::string bytes = "theoretical    observed" + std::string(text::kCrLf);
  for (long r = 1; r < g.rows() && !g.empty(r, 0); ++r)
    bytes += g.text(r, 0) + " " + text::rightAlign(g.text(r, 1), 8) + std::string(text::kCrLf);
  return bytes;
}

std::vector<SimulatedPeak> simulatedPeaksOf(const TextGrid& g, long rows) {
  std::vector<SimulatedPeak> peaks;
  // A negative count must become 0 here, since the cast would turn it into a huge size.
  peaks.reserve(static_cast<std::size_t>(std::max(rows, 0L)));
  for (long r = 1; r <= rows; ++r) {
    SimulatedPeak p;
    p.h = static_cast<int>(roundWhole(g.number(r, kColH)));
    p.k = static_cast<int>(roundWhole(g.number(r, kColK)));
    p.l = static_cast<int>(roundWhole(g.number(r, kColL)));
    p.position = static_cast<float>(g.number(r, kColValue));
    p.height = static_cast<float>(g.number(r, kColWeight));
    peaks.push_back(p);
  }
  return peaks;
}

void fillWithPeaks(Workbench& wb, const std::vector<PeakEntry>& peaks) {
  // Clearing comes first because it sets its own row count, which setRows below replaces.
  clearDataGrid(wb);
  setDataType(wb, DataType::TwoTheta);
  TextGrid& g = wb.dataGrid;
  // One empty row after the peaks: the grid's commands never read the last row, and the last
  // peak must count.
  g.setRows(static_cast<long>(peaks.size()) + 2);
  // Three peaks give 5 rows: the header in 0, the peaks in 1 to 3 and the empty row 4.
  for (std::size_t k = 0; k < peaks.size(); ++k) {
    const long r = static_cast<long>(k) + 1;
    g.setText(r, kColValue, text::formatPattern(peaks[k].position, "##0.000##"));
    g.setText(r, kColWeight, text::formatPattern(peaks[k].height, "#####0.0#"));
  }
}

}  // namespace difral::cell
