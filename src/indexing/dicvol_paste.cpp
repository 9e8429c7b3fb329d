/*
 * Reads indexed lines from the clipboard text and puts them into the data grid. Parsing yields
 * rows and a failure flag separately, so rows read before a bad line still reach the grid. The
 * grid is cleared only after the user has agreed and at least one row was read.
 */
#include "indexing/dicvol_paste.h"

#include <algorithm>

#include "app/answers.h"
#include "app/ui.h"
#include "cell/grid_editing.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral::indexing {

namespace {

// The column counts from 1 and the field is four characters wide; a short line, text or a refused
// value gives nothing.
std::optional<long> wholeField(std::string_view line, std::size_t column) {
  if (line.size() < column) return std::nullopt;
  double value = 0;
  if (!text::parseNumber(line.substr(column - 1, 4), value)) return std::nullopt;
  try {
    return roundWhole(value);
  } catch (const std::range_error&) {
    return std::nullopt;
  }
}

}  // namespace

PasteResult parseDicvolResults(std::string_view input) {
  PasteResult result;
  text::LineCursor lines(input);
  while (!lines.atEnd()) {
    const std::string_view line = lines.next();
    if (line.empty()) break;
    double value = 0;
    try {
      value = text::fixedField(line, 13, 9);
    } catch (const std::range_error&) {
      result.failed = true;
      break;
    }
    // The value is tested before the indices, so a line without a positive value is skipped even
    // if its h, k, l are unreadable.
    if (!(value > 0)) continue;
    const auto h = wholeField(line, 1), k = wholeField(line, 5), l = wholeField(line, 9);
    if (!h || !k || !l) {
      result.failed = true;
      break;
    }
    std::string text = text::plainNumber(value);
    // The text is cut, not rounded, to nine characters.
    if (text.size() > 9) text.resize(9);
    result.rows.push_back({*h, *k, *l, std::move(text)});
  }
  return result;
}

void fillDataGrid(cell::Workbench& wb, const std::vector<PastedRow>& rows) {
  cell::clearDataGrid(wb);
  cell::TextGrid& g = wb.dataGrid;
  // Row 0 takes no data and one spare row is left at the end: 400 rows need 402, while 10 rows get
  // the minimum of 300.
  g.setRows(std::max<long>(300, static_cast<long>(rows.size()) + 2));
  wb.numberRows(1, g.rows() - 1);
  long row = 1;
  for (const PastedRow& r : rows) {
    g.setText(row, cell::kColH, text::plainNumber(r.h));
    g.setText(row, cell::kColK, text::plainNumber(r.k));
    g.setText(row, cell::kColL, text::plainNumber(r.l));
    g.setText(row, cell::kColValue, r.value);
    ++row;
  }
  g.select(1, g.col());
}

void pasteDicvolResults(cell::Workbench& wb, Ui& ui) {
  const std::string question =
      "First, you must copy the results in the Clipboard (mark text, Ctrl+C). \r\nYou will loose "
      "any data you have now in the grid.\r\nProceed ?";
  if (ui.message(question, kProgramName, Buttons::YesNo, Answer::No) != Answer::Yes) return;
  const PasteResult pasted = parseDicvolResults(ui.clipboardText());
  if (!pasted.rows.empty()) fillDataGrid(wb, pasted.rows);
  // After a partial read the grid is filled and the error is shown as well.
  if (pasted.rows.empty() || pasted.failed) ui.inform(kPasteError);
}

}  // namespace difral::indexing
