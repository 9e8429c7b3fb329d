/*
 * Carries out the grid editing commands: each asks for the rows, columns or values it needs,
 * checks the answers where required and passes them to the grid operations. The main difference
 * between the commands is how they fail. Some end silently, others write a fixed report line or
 * the text of the exception. Several prompts offer no way back, so the checks stand before the
 * call that changes the grid.
 */
#include "cell/grid_editing.h"

#include <string>

#include "app/answers.h"
#include "app/command_guard.h"
#include "app/ui.h"
#include "cell/grid_operations.h"

namespace difral::cell {

namespace {

constexpr std::string_view kTargetPrompt =
    "Insert the data column you want to modify (H is in 1) :";
constexpr std::string_view kReciprocalPrompt =
    "Insert the number of column you want to add as 1/column (attention, data may be unusable "
    "after this operation) :";

// The column-with-column commands: target and source columns asked, both within 1..5.
void combineAsked(Workbench& wb, Ui& ui, std::string_view sourcePrompt, ColumnOperation op) {
  // Both questions are asked before either column is checked, and a column out of range ends the
  // command without a message. Nothing is caught here: an exception goes to the calling command,
  // which is silent for addColumn and writes a line for the others.
  const long t = askWhole(ui, kTargetPrompt, "4");
  const long s = askWhole(ui, sourcePrompt, "1");
  if (!isDataColumn(t) || !isDataColumn(s)) return;
  combineColumns(wb.dataGrid, static_cast<int>(t), static_cast<int>(s), op);
}

// A command whose failures all end in one report line.
template <typename Body>
void reportingFailure(Ui& ui, std::string_view line, Body body) {
  // Only std::exception and its descendants are caught; anything else passes through to the
  // caller.
  try {
    body();
  } catch (const std::exception&) {
    ui.report(line);
  }
}

}  // namespace

void sortDataGrid(Workbench& wb, Ui& ui) {
  // Lives until the function returns, so the busy state also covers the messages shown below.
  BusyScope busy(ui);
  // Sorting says nothing of its failures.
  endSilentlyOnFailure([&] {
    switch (sortDataRows(wb)) {
      case SortOutcome::NothingToDo:
        ui.inform("Trying to order the lines: there is nothing to do...");
        break;
      case SortOutcome::NotAvailable:
        ui.inform("Sorry, not available here...");
        break;
      case SortOutcome::Sorted:
        break;
    }
  });
}

void insertRow(Workbench& wb, Ui& ui) {
  // The position is asked inside the guard, so an unusable answer ends the command before the grid
  // is touched.
  endSilentlyOnFailure(
      [&] { insertDataRow(wb.dataGrid, askWhole(ui, "Position in grid ?", "1")); });
}

void deleteRow(Workbench& wb, Ui& ui) {
  // Unlike insertRow, a failure here is reported, whether it comes from the answer or from the
  // deletion.
  reportingFailure(ui, "Error, mnuDeleteRow routine ...",
                   [&] { deleteDataRow(wb.dataGrid, askWhole(ui, "Position in grid ?", "1")); });
}

void deleteColumn(Workbench& wb, Ui& ui) {
  reportingFailure(ui, "Error, mnuDeleteColumn routine ...", [&] {
    clearDataColumn(
        wb.dataGrid,
        askWhole(ui, "Which column you want to delete ? (1 is H). Warning: no UNDO available ",
                 "1"));
  });
}

void addConstant(Workbench& wb, Ui& ui) {
  endSilentlyOnFailure([&] {
    const long t = askWhole(ui, kTargetPrompt, "4");
    // Tested before the second question, so a wrong column ends the command without asking for a
    // value.
    if (!isDataColumn(t)) return;
    const float v = askSingle(
        ui,
        "Insert the value to add (attention, data may be unusable after this operation) :", "1");
    addToColumn(wb.dataGrid, static_cast<int>(t), v);
  });
}

void addColumn(Workbench& wb, Ui& ui) {
  endSilentlyOnFailure([&] {
    combineAsked(wb, ui,
                 "Insert the number of column you want to add (attention, data may be unusable "
                 "after this operation) :",
                 ColumnOperation::Add);
  });
}

void addReciprocalColumn(Workbench& wb, Ui& ui) {
  reportingFailure(ui, "Error in mnuAddr _click routine.", [&] {
    combineAsked(wb, ui, kReciprocalPrompt, ColumnOperation::AddReciprocal);
  });
}

void addToWeights(Workbench& wb, Ui& ui) {
  endSilentlyOnFailure([&] {
    const long r1 = askWhole(ui, "Input the starting row", "1");
    const long r2 = askWhole(ui, "Input the ending row", "99");
    // The starting row must be at least 1, which keeps row 0 out of the change. Equal rows, such
    // as 5 and 5, are accepted; a reversed range does nothing.
    if (r2 < r1 || r1 <= 0) return;
    addOneToWeights(wb.dataGrid, r1, r2);
  });
}

void multiplyConstant(Workbench& wb, Ui& ui) {
  reportingFailure(ui, "Error in mnuMultiplyconst _click routine.", [&] {
    const long t = askWhole(ui, kTargetPrompt, "4");
    const float f = askSingle(ui,
                              "Insert the value you want to multiply with (attention, data may be "
                              "unusable after this operation) :",
                              "1");
    // Tested after both questions, so an unreadable factor is reported even when the column is out
    // of range. A wrong column by itself ends silently.
    if (!isDataColumn(t)) return;
    scaleColumn(wb.dataGrid, static_cast<int>(t), f);
  });
}

void multiplyColumn(Workbench& wb, Ui& ui) {
  reportingFailure(ui, "Error in mnuMultiply _click routine.", [&] {
    combineAsked(wb, ui,
                 "Insert the number of column you want to multiply with (attention, data may be "
                 "unusable after this operation) :",
                 ColumnOperation::Multiply);
  });
}

void multiplyReciprocalColumn(Workbench& wb, Ui& ui) {
  reportingFailure(ui, "Error in mnuAddr _click routine.", [&] {
    combineAsked(wb, ui, kReciprocalPrompt, ColumnOperation::MultiplyReciprocal);
  });
}

void clearDataGrid(Workbench& wb) {
  // Shrinking to row 0 first drops the data rows; setting 100 alone would keep those already
  // there. The new rows 1 to 99 then need their numbers again.
  wb.dataGrid.setRows(1);
  wb.dataGrid.setRows(100);
  wb.numberRows(1, 99);
}

void setNumberOfRows(Workbench& wb, Ui& ui) {
  try {
    // A false result means the number was refused, and the line names the smallest accepted value.
    // Exceptions, including those from the question, are reported with their own text.
    if (!setDataRowCount(wb, askWhole(ui, "How many data rows you want ?", "100")))
      ui.report("Accepted value, at least 5...");
  } catch (const std::exception& e) {
    ui.report(e.what());
  }
}

void clearStandardGrid(Workbench& wb, Ui& ui) {
  try {
    clearStandardColumns(wb.standardGrid);
  } catch (const std::exception& e) {
    ui.report(std::string("error in mnuClearStd: ") + e.what());
  }
}

// The ampersand marks the menu's access key. The counts 0 and 1 have their own wording, and 3
// gives "&Ignore the first 3 lines".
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
  // The count and its caption are set together, after the question is settled, so the menu shows
  // the number in use.
  wb.ignoreCount = n;
  wb.ignoreCaption = ignoreCaptionFor(n);
}

}  // namespace difral::cell
