#include "cell/grid_import_export.h"

#include <string>

#include "app/answers.h"
#include "app/atomic_file.h"
#include "app/command_guard.h"
#include "app/ui.h"
#include "cell/data_conversion.h"
#include "cell/grid_editing.h"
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

// The chosen file's numbers after the skipped lines.
struct InputFile {
  std::string bytes;
  std::size_t start = 0;
};

InputFile openInput(const Session& session, const Workbench& wb) {
  InputFile f;
  f.bytes = readWholeFile(session.inputFileName);
  text::LineCursor lines(f.bytes);
  lines.skip(wb.ignoreCount);
  f.start = lines.position();
  return f;
}

}  // namespace

void importData(Session& session, Ui& ui, Workbench& wb, int values) {
  if (!chooseInput(session, ui)) return;
  ui.report(kSeparator);
  ui.report(session.inputFileName +
            (values == 5 ? " open; this file must have h,k,l and d, theta or 2theta, weigth"
                         : " open; this file must have h,k,l and d, theta or 2theta"));
  ui.report(skipLine(wb));
  ui.report("One data set per line is expected, without the intensity.");
  ui.report("The data will be appended to grid.");
  // A file that ends inside a record keeps the rows already written.
  endSilentlyOnFailure([&] {
    TextGrid& g = wb.dataGrid;
    long row = g.rows() - 2;
    for (long r = 1; r <= g.rows() - 2; ++r)
      if (g.empty(r, kColH)) {
        row = r;
        break;
      }
    if (row < 1) row = 1;
    const InputFile file = openInput(session, wb);
    text::FreeFieldReader reader(file.bytes, file.start);
    while (!reader.atEnd()) {
      const long h = roundWhole(reader.readNumber());
      const long k = roundWhole(reader.readNumber());
      const long l = roundWhole(reader.readNumber());
      const double value = reader.readNumber();
      const double weight = values == 5 ? reader.readNumber() : 1.0;
      g.addRow();
      g.setText(row, kColH, text::plainNumber(h));
      g.setText(row, kColK, text::plainNumber(k));
      g.setText(row, kColL, text::plainNumber(l));
      g.setText(row, kColValue, text::plainNumber(value));
      g.setText(row, kColWeight, values == 5 ? text::plainNumber(weight) : "1");
      ++row;
      g.select(row, g.col());
    }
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
    TextGrid& g = wb.standardGrid;
    long row = g.rows();
    for (long r = 1; r <= g.rows() - 1; ++r)
      if (g.empty(r, 1)) {
        row = r;
        break;
      }
    const InputFile file = openInput(session, wb);
    text::FreeFieldReader reader(file.bytes, file.start);
    while (!reader.atEnd()) {
      const double theoretical = reader.readNumber();
      const double observed = reader.readNumber();
      g.addRow();
      g.setText(row, 0, text::plainNumber(theoretical));
      g.setText(row, 1, text::plainNumber(observed));
      ++row;
      g.select(row, g.col());
    }
  } catch (const std::exception&) {
    ui.report("Unexpected error....");
  }
}

void inputDataInColumn(Session& session, Ui& ui, Workbench& wb, bool standardGrid) {
  // Errors end the reading silently; the values written stay.
  endSilentlyOnFailure([&] {
    TextGrid& g = standardGrid ? wb.standardGrid : wb.dataGrid;
    int column = 0;
    if (standardGrid) {
      const long c = askWhole(ui, "In which column you want to input data (1 or 2) :", "1");
      if (c < 1 || c > 2) return;
      column = static_cast<int>(c) - 1;
    } else {
      const long c = askWhole(ui, "Which column in grid you want to modify (H is in 1) :", "4");
      if (c < 1 || c > 5) return;
      column = static_cast<int>(c);
    }
    const long n = askWhole(ui, "Read one data, skip n... Insert n (0 if you want all data):", "0");
    if (n < 0 || n > 10) return;
    if (!chooseInput(session, ui)) return;
    ui.report(kSeparator);
    ui.report(session.inputFileName + " open; read one data, skip " + text::plainNumber(n));
    ui.report(skipLine(wb));

    const InputFile file = openInput(session, wb);
    text::FreeFieldReader reader(file.bytes, file.start);
    auto readSingle = [&reader]() { return static_cast<float>(reader.readNumber()); };
    auto discard = [&]() {
      for (long i = 0; i < n; ++i) reader.readNumber();
    };
    float value = 0;
    while (!reader.atEnd()) {
      value = readSingle();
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
    const TextGrid& g = wb.dataGrid;
    auto line = [&g](long r) {
      std::string out = g.text(r, kColH);
      for (int c = 2; c <= 5; ++c) out += " " + text::rightAlign(g.text(r, c), 8);
      return out + std::string(text::kCrLf);
    };
    std::string bytes = line(0);
    for (long r = 1; r < g.rows() && !g.empty(r, kColH); ++r) bytes += line(r);
    writeFileAtomically(session.outputFileName, bytes);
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
    const TextGrid& g = wb.standardGrid;
    std::string bytes = "theoretical    observed" + std::string(text::kCrLf);
    for (long r = 1; r < g.rows() && !g.empty(r, 0); ++r)
      bytes += g.text(r, 0) + " " + text::rightAlign(g.text(r, 1), 8) + std::string(text::kCrLf);
    writeFileAtomically(session.outputFileName, bytes);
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
    if (wb.changeDataEnabled[static_cast<std::size_t>(DataType::TwoTheta)])
      changeDataTo(wb, ui, DataType::TwoTheta);
    if (graph.show) graph.show();
    ui.processEvents();
    const TextGrid& g = wb.dataGrid;
    std::vector<SimulatedPeak> peaks;
    peaks.reserve(static_cast<std::size_t>(n));
    for (long r = 1; r <= n; ++r) {
      SimulatedPeak p;
      p.h = static_cast<int>(roundWhole(g.number(r, kColH)));
      p.k = static_cast<int>(roundWhole(g.number(r, kColK)));
      p.l = static_cast<int>(roundWhole(g.number(r, kColL)));
      p.position = static_cast<float>(g.number(r, kColValue));
      p.height = static_cast<float>(g.number(r, kColWeight));
      peaks.push_back(p);
    }
    session.simulatedPeaks = std::move(peaks);
    session.simulatedReady = true;
    if (graph.refresh) graph.refresh();
  });
}

void exportPeaksToWorkbench(Ui& ui, Workbench& wb, const std::vector<PeakEntry>& peaks,
                            const std::function<void()>& showWorkbench) {
  if (peaks.size() < 2) {
    ui.inform("No peaks to send to the UnitCell...");
    return;
  }
  if (showWorkbench) showWorkbench();
  clearDataGrid(wb);
  setDataType(wb, DataType::TwoTheta);
  TextGrid& g = wb.dataGrid;
  // One empty row after the peaks: the grid's commands never read the last row, and the last
  // peak must count.
  g.setRows(static_cast<long>(peaks.size()) + 2);
  for (std::size_t k = 0; k < peaks.size(); ++k) {
    const long r = static_cast<long>(k) + 1;
    g.setText(r, kColValue, text::formatPattern(peaks[k].position, "##0.000##"));
    g.setText(r, kColWeight, text::formatPattern(peaks[k].height, "#####0.0#"));
  }
}

}  // namespace difral::cell
