/*
 * Runs the commands that move grid contents between files, the two grids and the graph window. The
 * file commands get a name into the session, report what they are about to do and leave parsing
 * and formatting to the functions of grid_files.h; only inputDataInColumn reads numbers itself.
 * Most commands work inside endSilentlyOnFailure, while importCalibration reports its failures and
 * exportPeaksToWorkbench has no guard of its own.
 */
#include "cell/grid_import_export.h"

#include <string>

#include "app/answers.h"
#include "app/atomic_file.h"
#include "app/command_guard.h"
#include "app/ui.h"
#include "cell/data_conversion.h"
#include "cell/grid_editing.h"
#include "cell/grid_files.h"
#include "pattern/file_dialog.h"
#include "text/free_field.h"
#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

// The input dialog; false (and no remembered file) when cancelled.
bool chooseInput(Session& session, Ui& ui) {
  if (getFileName(FileDialogMode::Input, session, ui)) return true;
  session.inputFileName.clear();
  return false;
}

std::string skipLine(const Workbench& wb) {
  return text::plainNumber(wb.ignoreCount) + " line(s) will be ignored.";
}

}  // namespace

void importData(Session& session, Ui& ui, Workbench& wb, RecordValues values) {
  if (!chooseInput(session, ui)) return;
  ui.report(kSeparator);
  ui.report(session.inputFileName +
            (values == RecordValues::Five
                 ? " open; this file must have h,k,l and d, theta or 2theta, weigth"
                 : " open; this file must have h,k,l and d, theta or 2theta"));
  ui.report(skipLine(wb));
  ui.report("One data set per line is expected, without the intensity.");
  ui.report("The data will be appended to grid.");
  // An unreadable file or an h, k, l out of range ends the import silently; a file that ends
  // inside a record keeps the rows already written.
  endSilentlyOnFailure([&] {
    // The file is read whole before the first grid change, so an unreadable one leaves the grid as
    // it was.
    appendDataRecords(readWholeFile(session.inputFileName), {wb.ignoreCount, values}, wb.dataGrid);
  });
}

void importCalibration(Session& session, Ui& ui, Workbench& wb) {
  ui.report("2 columns of data are expected");
  if (!chooseInput(session, ui)) return;
  ui.report(kSeparator);
  ui.report(session.inputFileName + " open; this file must have internal standard data.");
  ui.report(skipLine(wb));
  ui.report("The data will be added to standard grid.");
  try {
    const ImportResult result = appendCalibrationPairs(readWholeFile(session.inputFileName),
                                                       wb.ignoreCount, wb.standardGrid);
    // A pair cut off by the end of the data arrives as a result, not as an exception, because
    // readRecords has already caught it. Both ways of failing therefore need the message, and the
    // complete pairs stay in the grid.
    if (!result.complete) ui.report("Unexpected error....");
  } catch (const std::exception&) {
    ui.report("Unexpected error....");
  }
}

void inputDataInColumn(Session& session, Ui& ui, Workbench& wb, WhichGrid grid) {
  // Errors end the reading silently; the values written stay.
  endSilentlyOnFailure([&] {
    const bool standardGrid = grid == WhichGrid::Standard;
    TextGrid& g = standardGrid ? wb.standardGrid : wb.dataGrid;
    int column = 0;
    if (standardGrid) {
      const long c = askWhole(ui, "In which column you want to input data (1 or 2) :", "1");
      if (c < 1 || c > 2) return;
      // The standard grid has no column of row numbers, so its columns start at 0 and answer 1
      // means column 0.
      column = static_cast<int>(c) - 1;
    } else {
      const long c = askWhole(ui, "Which column in grid you want to modify (H is in 1) :", "4");
      if (c < 1 || c > 5) return;
      // Column 0 of the data grid holds the row numbers, so the answer is already the grid's own
      // column: 4 is the value column.
      column = static_cast<int>(c);
    }
    const long n = askWhole(ui, "Read one data, skip n... Insert n (0 if you want all data):", "0");
    if (n < 0 || n > 10) return;
    if (!chooseInput(session, ui)) return;
    ui.report(kSeparator);
    ui.report(session.inputFileName + " open; read one data, skip " + text::plainNumber(n));
    ui.report(skipLine(wb));

    const std::string bytes = readWholeFile(session.inputFileName);
    text::LineCursor lines(bytes);
    lines.skip(wb.ignoreCount);
    text::FreeFieldReader reader(bytes, lines.position());
    auto readSingle = [&reader]() { return static_cast<float>(reader.readNumber()); };
    // When the data ends inside the gap, the reader's exception leaves the whole command. That is
    // a normal end, since the value before the gap is already in the grid.
    auto discard = [&]() {
      for (long i = 0; i < n; ++i) reader.readNumber();
    };
    float value = 0;
    while (!reader.atEnd()) {
      value = readSingle();
      // Each No moves on by a single number, without the gap of n, so the user can step to the
      // wanted field. With four numbers to a line and the third one wanted, the answers No, No,
      // Yes and n = 3 pick the third number of every line: after it, the fourth and the next
      // line's first two are discarded.
      const Answer a =
          ui.message(text::plainNumber(value) + "\r\nThis is the first data you want ?",
                     kProgramName, Buttons::YesNoCancel, Answer::No);
      if (a == Answer::Yes) break;
      if (a == Answer::Cancel) return;
    }
    g.setText(1, column, text::plainNumber(value));
    long row = 2;
    g.select(row, column);
    discard();
    while (!reader.atEnd()) {
      value = readSingle();
      // The cell is written before the grid grows, so the row must already exist; addRow then
      // makes room for the next value.
      g.setText(row, column, text::plainNumber(value));
      g.addRow();
      ++row;
      g.select(row, column);
      discard();
    }
  });
}

void exportDataGrid(Session& session, Ui& ui, Workbench& wb) {
  // A failed export ends without "Done..." and without a word; the old file stays whole.
  endSilentlyOnFailure([&] {
    ui.report(kSeparator);
    ui.report("Export data from grid....");
    if (!getFileName(FileDialogMode::Output, session, ui)) return;
    ui.report("The file is " + session.outputFileName);
    // The text is complete before the writing starts, and "Done..." is reached only once the write
    // has returned.
    writeFileAtomically(session.outputFileName, dataGridFileText(wb.dataGrid));
    ui.report("Done...");
  });
}

void exportStandardGrid(Session& session, Ui& ui, Workbench& wb) {
  // As the data grid's export: a failure ends it silently.
  endSilentlyOnFailure([&] {
    ui.report(kSeparator);
    ui.report("Export standard data from grid....");
    if (!getFileName(FileDialogMode::Output, session, ui)) return;
    ui.report("The file is " + session.outputFileName);
    writeFileAtomically(session.outputFileName, standardGridFileText(wb.standardGrid));
    ui.report("Done...");
  });
}

void exportDataGridToGraphic(Session& session, Ui& ui, Workbench& wb, const GraphLink& graph) {
  // Failures other than its message end the command silently.
  endSilentlyOnFailure([&] {
    const long n = filledDataRows(wb);
    if (n < 1) {
      ui.inform("No peaks to send...");
      return;
    }
    // The conversion must precede the copy below, because the graph takes the values as 2 theta.
    // It changes the grid itself, which stays converted even if a later step fails.
    if (wb.changeDataEnabled[static_cast<std::size_t>(DataType::TwoTheta)])
      changeDataTo(wb, ui, DataType::TwoTheta);
    if (graph.show) graph.show();
    ui.processEvents();
    // The new list is built in full before it is assigned, so an index that does not fit leaves
    // the earlier peaks and the ready flag untouched.
    session.simulatedPeaks = simulatedPeaksOf(wb.dataGrid, n);
    session.simulatedReady = true;
    if (graph.refresh) graph.refresh();
  });
}

void exportPeaksToWorkbench(Ui& ui, Workbench& wb, const std::vector<PeakEntry>& peaks,
                            const std::function<void()>& showWorkbench) {
  // A single peak is refused like an empty list. The test comes before the grid is cleared, so a
  // refusal costs no data.
  if (peaks.size() < 2) {
    ui.inform("No peaks to send to the UnitCell...");
    return;
  }
  if (showWorkbench) showWorkbench();
  fillWithPeaks(wb, peaks);
}

}  // namespace difral::cell
