/*
 * Carries out the edits of the two grids once the commands have their answers. The column
 * functions write each result at once, so an exception leaves the rows above it changed. Sorting
 * instead copies the filled rows into memory, orders them there and then writes them back. Data
 * starts in row 1, below the headings.
 */
#include "cell/grid_operations.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/answers.h"
#include "cell/data_conversion.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

struct SortRow {
  long h, k, l;
  float value, weight;
};

// Copies columns 1-5 of one data row to another.
void copyRow(TextGrid& g, long from, long to) {
  for (int c = kColH; c <= kColWeight; ++c) g.setText(to, c, g.text(from, c));
}

double reciprocal(double value) {
  if (value == 0) throw std::domain_error("Division by zero");
  return 1 / value;
}

// With 25 rows, positions 1 to 22 pass.
bool editablePosition(const TextGrid& g, long position) {
  return position >= 1 && position < g.rows() - 2;
}

}  // namespace

SortOutcome sortDataRows(Workbench& wb) {
  const long n = filledDataRows(wb);
  if (n < 2) return SortOutcome::NothingToDo;
  TextGrid& g = wb.dataGrid;
  // An empty row stays after the sorted ones, so the last of them still counts afterwards.
  g.setRows(std::max(n + 2, 25L));
  std::vector<SortRow> rows;
  rows.reserve(static_cast<std::size_t>(n));
  for (long r = 1; r <= n; ++r)
    rows.push_back({roundWhole(g.number(r, kColH)), roundWhole(g.number(r, kColK)),
                    roundWhole(g.number(r, kColL)), static_cast<float>(g.number(r, kColValue)),
                    static_cast<float>(g.number(r, kColWeight))});
  // Rows of equal value keep their order, as the neighbour-swapping sort leaves them.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SortRow& a, const SortRow& b) { return a.value < b.value; });
  // The label's first letter decides the direction. An empty label becomes a blank, which counts
  // as not sortable.
  const char kind = wb.dataTypeLabel().empty() ? ' ' : wb.dataTypeLabel()[0];
  if (kind != '2' && kind != 't' && kind != 'd') return SortOutcome::NotAvailable;
  for (long i = 1; i <= n; ++i) {
    const SortRow& e = rows[static_cast<std::size_t>(i - 1)];
    // A larger d means a smaller angle, so the ascending list is written from the bottom up: 1.5,
    // 2 and 3 go to rows 3, 2 and 1.
    const long r = kind == 'd' ? n - i + 1 : i;
    g.setText(r, kColH, text::plainNumber(e.h));
    g.setText(r, kColK, text::plainNumber(e.k));
    g.setText(r, kColL, text::plainNumber(e.l));
    g.setText(r, kColValue, text::plainNumber(e.value));
    g.setText(r, kColWeight, text::plainNumber(e.weight));
  }
  return SortOutcome::Sorted;
}

void insertDataRow(TextGrid& g, long position) {
  if (!editablePosition(g, position)) return;
  const long oldRows = g.rows();
  g.addRow();
  // Works from the bottom up so that each row is copied before it is overwritten. Inserting at 3
  // in a grid of 25 rows copies 24 to 25 first and 3 to 4 last. Column 0 is not copied, so the row
  // numbers stay in place.
  for (long i = oldRows - 1; i >= position; --i) copyRow(g, i, i + 1);
  for (int c = kColH; c <= kColWeight; ++c) g.setText(position, c, "");
}

void deleteDataRow(TextGrid& g, long position) {
  if (!editablePosition(g, position)) return;
  const long oldRows = g.rows();
  g.addRow();
  // Runs from the top down, opposite to the insertion, so that each row is read before its
  // successor replaces it.
  for (long i = position + 1; i <= oldRows - 1; ++i) copyRow(g, i, i - 1);
}

void clearDataColumn(TextGrid& g, long column) {
  for (long r = 1; r < g.rows(); ++r) {
    // Tested while the column is still a long, before the cast to int could change its value.
    if (column < 0 || column >= g.cols()) throw std::out_of_range("column outside the grid");
    g.setText(r, static_cast<int>(column), "");
  }
}

void addToColumn(TextGrid& g, int column, float value) {
  for (long r = 1; r < g.rows(); ++r)
    g.setText(r, column, text::formatPattern(g.number(r, column) + value, "####0.00###"));
}

void scaleColumn(TextGrid& g, int column, float factor) {
  for (long r = 1; r < g.rows(); ++r) {
    if (g.empty(r, column)) break;
    g.setText(r, column, text::formatPattern(g.number(r, column) * factor, "####0.0000#"));
  }
}

void combineColumns(TextGrid& g, int target, int source, ColumnOperation op) {
  for (long r = 1; r < g.rows(); ++r) {
    if (g.empty(r, source)) break;
    // Both operands are read before the write, so target and source may be the same column: adding
    // a cell of 2 to itself gives 4.
    const double t = g.number(r, target), s = g.number(r, source);
    double result = 0;
    switch (op) {
      case ColumnOperation::Add:
        result = t + s;
        break;
      case ColumnOperation::AddReciprocal:
        result = t + reciprocal(s);
        break;
      case ColumnOperation::Multiply:
        result = t * s;
        break;
      case ColumnOperation::MultiplyReciprocal:
        result = t * reciprocal(s);
        break;
    }
    g.setText(r, target, text::formatPattern(result, "####0.0000#"));
  }
}

void addOneToWeights(TextGrid& g, long first, long last) {
  for (long r = first; r <= last; ++r)
    g.setText(r, kColWeight, text::plainNumber(g.number(r, kColWeight) + 1));
}

bool setDataRowCount(Workbench& wb, long rows) {
  if (rows < 5) return false;
  // Row 0 holds the headings, so 50 data rows need 51. The rows must exist before they are
  // numbered.
  wb.dataGrid.setRows(rows + 1);
  wb.numberRows(1, rows);
  return true;
}

void clearStandardColumns(TextGrid& g) {
  for (long r = 1; r < g.rows(); ++r)
    for (int c = 0; c < 2; ++c) g.setText(r, c, "");
}

}  // namespace difral::cell
