/*
 * Leads the user through one decimation: the workbench's cell is checked and shown, the two files,
 * the width and the batch are asked for, and decimateFile does the work. Each step runs only after
 * the one before it succeeded. Refusals and cancelled questions travel as exceptions to the single
 * handler at the end, which reports their text.
 */
#include "indexing/decimation_command.h"

#include <cmath>

#include "app/answers.h"
#include "app/ui.h"
#include "pattern/file_dialog.h"
#include "text/numbers.h"

namespace difral::indexing {

namespace {

// The asked values; a failure here stops before anything is read or written.
struct Stop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

float askWidth(ReflectionFormat format, Ui& ui) {
  const auto answer =
      answerAsSingle(ui.inputBox("Input 2 theta limit (degrees) : ", kProgramName, "0.01"));
  if (!answer) throw Stop("Incorrect value, try again...");
  checkWidth(format, *answer);
  return *answer;
}

int askBatch(ReflectionFormat format, Ui& ui) {
  const auto answer = ui.inputBox("Batch number for Shelx", kProgramName, "1");
  if (format == ReflectionFormat::Fullprof) {
    const auto batch = answerAsInteger(answer);
    // The accepted range is that of a signed 16-bit integer, both ends included.
    if (!batch || *batch < -32768 || *batch > 32767)
      throw Stop("The batch number is not a whole number.");
    return static_cast<int>(*batch);
  }
  // The .rfl reader takes the leading number of the answer, 0 when there is none.
  double value = 0;
  try {
    value = text::leadingNumber(answer.value_or(""));
  } catch (const std::range_error&) {
  }
  // nearbyint takes halves to the even neighbour in the default rounding mode, so 2.5 gives 2;
  // lround then only converts. After a range_error value is still 0, which gives batch 0.
  const long batch = std::lround(std::nearbyint(value));
  if (batch < -32768 || batch > 32767) throw Stop("The batch number is not a whole number.");
  return static_cast<int>(batch);
}

}  // namespace

void decimateCommand(ReflectionFormat format, const cell::Workbench& wb, Session& session, Ui& ui) {
  BusyScope busy(ui);
  try {
    DecimationParams p;
    p.format = format;
    for (std::size_t i = 0; i < 6; ++i) {
      try {
        p.cell[i] = text::leadingNumber(wb.panel.cellText[i]);
      } catch (const std::range_error&) {
        // An edge or angle of 0 fails checkedCell, so an unreadable field ends in its cell
        // message.
        p.cell[i] = 0;
      }
    }
    p.wavelength = wb.wavelength();
    const CellPair cells = checkedCell(p.cell, p.wavelength);
    for (const std::string& line : cellReport(cells)) ui.report(line);
    for (const std::string& line : announcement(format)) ui.report(line);
    if (!getFileName(FileDialogMode::Input, session, ui))
      throw Stop("Input file: operation cancelled");
    ui.report("The file is " + session.inputFileName);
    if (!getFileName(FileDialogMode::Output, session, ui))
      throw Stop("Output file: operation cancelled");
    ui.report("The output file is " + session.outputFileName);
    ui.report("If the file exists the data will be merged.");
    p.width = askWidth(format, ui);
    // SHELX input carries a batch on its own lines, so there is nothing to ask.
    if (format != ReflectionFormat::Shelx) p.batch = askBatch(format, ui);
    decimateFile(p, cells, session.inputFileName, session.outputFileName, ui);
  } catch (const std::exception& e) {
    ui.report(e.what());
  }
}

}  // namespace difral::indexing
