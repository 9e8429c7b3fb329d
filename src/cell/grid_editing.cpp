#include "cell/grid_editing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/answers.h"
#include "app/command_guard.h"
#include "app/ui.h"
#include "cell/data_conversion.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

constexpr std::string_view kTargetPrompt =
    "Insert the data column you want to modify (H is in 1) :";
constexpr std::string_view kReciprocalPrompt =
    "Insert the number of column you want to add as 1/column (attention, data may be unusable "
    "after this operation) :";

bool isDataColumn(long c) { return c >= 1 && c <= 5; }

struct SortRow {
  long h, k, l;
  float value, weight;
};

// Copies columns 1-5 of one data row to another.
void copyRow(TextGrid& g, long from, long to) {
  for (int c = 1; c <= 5; ++c) g.setText(to, c, g.text(from, c));
}

double divisor(double value) {
  if (value == 0) throw std::domain_error("Division by zero");
  return value;
}

}  // namespace

void sortDataGrid(Workbench& wb, Ui& ui) {
  BusyScope busy(ui);
  // Sorting says nothing of its failures.
  endSilentlyOnFailure([&] {
    const long n = filledDataRows(wb);
    if (n < 2) {
      ui.inform("Trying to order the lines: there is nothing to do...");
      return;
    }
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
    const char kind = wb.dataTypeLabel().empty() ? ' ' : wb.dataTypeLabel()[0];
    if (kind != '2' && kind != 't' && kind != 'd') {
      ui.inform("Sorry, not available here...");
      return;
    }
    for (long i = 1; i <= n; ++i) {
      const SortRow& e = rows[static_cast<std::size_t>(i - 1)];
      const long r = kind == 'd' ? n - i + 1 : i;
      g.setText(r, kColH, text::plainNumber(e.h));
      g.setText(r, kColK, text::plainNumber(e.k));
      g.setText(r, kColL, text::plainNumber(e.l));
      g.setText(r, kColValue, text::plainNumber(e.value));
      g.setText(r, kColWeight, text::plainNumber(e.weight));
    }
  });
}

void insertRow(Workbench& wb, Ui& ui) {
  endSilentlyOnFailure([&] {
    const long p = askWhole(ui, "Position in grid ?", "1");
    TextGrid& g = wb.dataGrid;
    if (p < 1 || p >= g.rows() - 2) return;
    const long oldRows = g.rows();
    g.addRow();
    for (long i = oldRows - 1; i >= p; --i) copyRow(g, i, i + 1);
    for (int c = 1; c <= 5; ++c) g.setText(p, c, "");
  });
}

void deleteRow(Workbench& wb, Ui& ui) {
  try {
    const long p = askWhole(ui, "Position in grid ?", "1");
    TextGrid& g = wb.dataGrid;
    if (p < 1 || p >= g.rows() - 2) return;
    const long oldRows = g.rows();
    g.addRow();
    for (long i = p + 1; i <= oldRows - 1; ++i) copyRow(g, i, i - 1);
  } catch (const std::exception&) {
    ui.report("Error, mnuDeleteRow routine ...");
  }
}

void deleteColumn(Workbench& wb, Ui& ui) {
  try {
    const long c = askWhole(
        ui, "Which column you want to delete ? (1 is H). Warning: no UNDO available ", "1");
    TextGrid& g = wb.dataGrid;
    for (long r = 1; r < g.rows(); ++r) {
      if (c < 0 || c >= g.cols()) throw std::out_of_range("column outside the grid");
      g.setText(r, static_cast<int>(c), "");
    }
  } catch (const std::exception&) {
    ui.report("Error, mnuDeleteColumn routine ...");
  }
}

void addConstant(Workbench& wb, Ui& ui) {
  endSilentlyOnFailure([&] {
    const long t = askWhole(ui, kTargetPrompt, "4");
    if (!isDataColumn(t)) return;
    const float v = askSingle(
        ui,
        "Insert the value to add (attention, data may be unusable after this operation) :", "1");
    TextGrid& g = wb.dataGrid;
    const int col = static_cast<int>(t);
    for (long r = 1; r < g.rows(); ++r)
      g.setText(r, col, text::formatPattern(g.number(r, col) + v, "####0.00###"));
  });
}

namespace {

// The column-with-column operations: target t, source s, stopping at the first empty source.
template <typename Combine>
void combineColumns(Workbench& wb, Ui& ui, std::string_view sourcePrompt, Combine combine) {
  const long t = askWhole(ui, kTargetPrompt, "4");
  const long s = askWhole(ui, sourcePrompt, "1");
  if (!isDataColumn(t) || !isDataColumn(s)) return;
  TextGrid& g = wb.dataGrid;
  const int tc = static_cast<int>(t), sc = static_cast<int>(s);
  for (long r = 1; r < g.rows(); ++r) {
    if (g.empty(r, sc)) break;
    g.setText(r, tc, text::formatPattern(combine(g.number(r, tc), g.number(r, sc)), "####0.0000#"));
  }
}

}  // namespace

void addColumn(Workbench& wb, Ui& ui) {
  endSilentlyOnFailure([&] {
    combineColumns(wb, ui,
                   "Insert the number of column you want to add (attention, data may be unusable "
                   "after this operation) :",
                   [](double a, double b) { return a + b; });
  });
}

void addReciprocalColumn(Workbench& wb, Ui& ui) {
  try {
    combineColumns(wb, ui, kReciprocalPrompt,
                   [](double a, double b) { return a + 1 / divisor(b); });
  } catch (const std::exception&) {
    ui.report("Error in mnuAddr _click routine.");
  }
}

void addToWeights(Workbench& wb, Ui& ui) {
  endSilentlyOnFailure([&] {
    const long r1 = askWhole(ui, "Input the starting row", "1");
    const long r2 = askWhole(ui, "Input the ending row", "99");
    if (r2 < r1 || r1 <= 0) return;
    TextGrid& g = wb.dataGrid;
    for (long r = r1; r <= r2; ++r)
      g.setText(r, kColWeight, text::plainNumber(g.number(r, kColWeight) + 1));
  });
}

void multiplyConstant(Workbench& wb, Ui& ui) {
  try {
    const long t = askWhole(ui, kTargetPrompt, "4");
    const float f = askSingle(ui,
                              "Insert the value you want to multiply with (attention, data may be "
                              "unusable after this operation) :",
                              "1");
    if (!isDataColumn(t)) return;
    TextGrid& g = wb.dataGrid;
    const int col = static_cast<int>(t);
    for (long r = 1; r < g.rows(); ++r) {
      if (g.empty(r, col)) break;
      g.setText(r, col, text::formatPattern(g.number(r, col) * f, "####0.0000#"));
    }
  } catch (const std::exception&) {
    ui.report("Error in mnuMultiplyconst _click routine.");
  }
}

void multiplyColumn(Workbench& wb, Ui& ui) {
  try {
    combineColumns(wb, ui,
                   "Insert the number of column you want to multiply with (attention, data may be "
                   "unusable after this operation) :",
                   [](double a, double b) { return a * b; });
  } catch (const std::exception&) {
    ui.report("Error in mnuMultiply _click routine.");
  }
}

void multiplyReciprocalColumn(Workbench& wb, Ui& ui) {
  try {
    combineColumns(wb, ui, kReciprocalPrompt,
                   [](double a, double b) { return a * (1 / divisor(b)); });
  } catch (const std::exception&) {
    ui.report("Error in mnuAddr _click routine.");
  }
}

void clearDataGrid(Workbench& wb) {
  wb.dataGrid.setRows(1);
  wb.dataGrid.setRows(100);
  wb.numberRows(1, 99);
}

void setNumberOfRows(Workbench& wb, Ui& ui) {
  try {
    const long n = askWhole(ui, "How many data rows you want ?", "100");
    if (n < 5) {
      ui.report("Accepted value, at least 5...");
      return;
    }
    wb.dataGrid.setRows(n + 1);
    wb.numberRows(1, n);
  } catch (const std::exception& e) {
    ui.report(e.what());
  }
}

void clearStandardGrid(Workbench& wb, Ui& ui) {
  try {
    TextGrid& g = wb.standardGrid;
    for (long r = 1; r < g.rows(); ++r)
      for (int c = 0; c < 2; ++c) g.setText(r, c, "");
  } catch (const std::exception& e) {
    ui.report(std::string("error in mnuClearStd: ") + e.what());
  }
}

std::string ignoreCaptionFor(long count) {
  if (count == 0) return "&Ignore : none";
  if (count == 1) return "&Ignore first line";
  return "&Ignore the first " + std::to_string(count) + " lines";
}

void setIgnoreCount(Workbench& wb, Ui& ui) {
  long n = 0;
  // An answer that is no number counts as none.
  if (!endSilentlyOnFailure([&] { n = askWhole(ui, "How many lines want to ignore ?", "1"); }))
    n = 0;
  wb.ignoreCount = n;
  wb.ignoreCaption = ignoreCaptionFor(n);
}

}  // namespace difral::cell
