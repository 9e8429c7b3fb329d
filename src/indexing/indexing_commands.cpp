/*
 * Runs the setup dialogs of the three indexing programs and writes their input files, singly or
 * all together. Opening a dialog resets its fields, sets the run's title and sorts the data grid;
 * closing it resets them again, and quitting is possible only when no dialog is open. For a file,
 * title, wavelength and peaks are gathered into one run, the program's builder checks and formats
 * it, and the text is written under the name given in the program table. Failures reach the user
 * as messages or report lines.
 */
#include "indexing/indexing_commands.h"

#include "app/terminal.h"
#include "app/ui.h"
#include "cell/grid_editing.h"
#include "pattern/file_dialog.h"
#include "text/numbers.h"

namespace difral::indexing {

namespace {

// programInfo uses the Program value as an index, so the entries must stand in the order of the
// enum. The last text may be empty, in which case makeFile reports nothing for it.
constexpr ProgramInfo kPrograms[] = {
    {"DICVOL", "Dicvol-Setup", kDicvolFileName, SettingLine::Dicvol,
     "A Datafile for DICVOL has been created; the name of this file is dicv.inp", ""},
    {"ITO", "ITO-Setup", kItoFileName, SettingLine::Ito,
     "A Datafile for ITO has been created; the name of this file is ito.inp",
     "You might need to adjust more parameters for ITO. "},
    {"TREOR90", "Treor 90 - Setup", kTreorFileName, SettingLine::Treor,
     "A Datafile for TREOR has been created; the name of this file is treor90.inp",
     "You might need to adjust more parameters for TREOR. "},
};

RunData runOf(const cell::Workbench& wb, const Session& session) {
  return {session.pattern.title, wb.wavelength(), peakLinesOf(wb)};
}

}  // namespace

const ProgramInfo& programInfo(Program program) { return kPrograms[static_cast<int>(program)]; }

namespace {

// Assigning {} brings back the default member values of the struct, and touches only the chosen
// program's fields.
void resetFields(Program program, IndexingSetup& setup) {
  switch (program) {
    case Program::Dicvol:
      setup.dicvol = {};
      break;
    case Program::Ito:
      setup.ito = {};
      break;
    case Program::Treor:
      setup.treor = {};
      break;
  }
}

}  // namespace

void openDialog(Program program, IndexingSetup& setup, cell::Workbench& wb, Session& session,
                Ui& ui) {
  resetFields(program, setup);
  setup.open[static_cast<std::size_t>(program)] = true;
  const std::string answer =
      ui.inputBox("Set a title for this run: ", kProgramName, "").value_or("");
  // closeDialog takes this count down again; the two must stay paired, or quitting is enabled too
  // early or not at all.
  ++wb.openIndexingDialogs;
  wb.quitEnabled = false;
  if (program == Program::Dicvol) cell::sortDataGrid(wb, ui);
  session.pattern.title = runTitle(answer);
  if (program != Program::Dicvol) cell::sortDataGrid(wb, ui);
  // The fit has to come after resetFields, which would otherwise undo it.
  if (program == Program::Treor) fitTreorToLines(setup.treor, countLines(wb.dataGrid));
}

void closeDialog(Program program, IndexingSetup& setup, cell::Workbench& wb) {
  resetFields(program, setup);
  setup.open[static_cast<std::size_t>(program)] = false;
  // The guard keeps the count from going below 0 when a close comes without an open.
  if (wb.openIndexingDialogs > 0) --wb.openIndexingDialogs;
  wb.quitEnabled = wb.openIndexingDialogs == 0;
}

std::optional<std::string> browseFolder(Program program, Session& session, Ui& ui) {
  if (!getFileName(FileDialogMode::Input, session, ui)) return std::nullopt;
  std::string folder = std::filesystem::path(session.inputFileName).parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  // Tested before the settings are changed, so a refused folder leaves the earlier one in place.
  if (folder.find_first_of("\r\n") != std::string::npos) {
    ui.report("A folder whose name holds a line break cannot be kept: " + folder);
    return std::nullopt;
  }
  const SettingLine line = programInfo(program).folderSetting;
  // The session takes the folder before the save is tried, so a failed save still leaves it in use
  // for this run.
  session.settings.value(line) = folder;
  try {
    saveSetting(session.settingsFile, session.settings, line, folder);
  } catch (const std::exception& e) {
    ui.report("The folder " + folder + " is kept for this run only: " + e.what());
  }
  return folder;
}

InputFile buildInput(Program program, IndexingSetup& setup, const RunData& run,
                     std::optional<std::string_view> folder) {
  switch (program) {
    case Program::Dicvol:
      return makeDicvolFile(setup.dicvol, run, folder);
    case Program::Ito:
      return makeItoFile(setup.ito, run, folder);
    // Treor leaves the switch for the return below it, so every path ends in a return.
    case Program::Treor:
      break;
  }
  return makeTreorFile(setup.treor, run, folder);
}

bool makeFile(Program program, IndexingSetup& setup, std::string_view folder,
              const cell::Workbench& wb, const Session& session, Ui& ui) {
  const ProgramInfo& info = programInfo(program);
  try {
    std::filesystem::path written;
    long sent = 0;
    {
      // The inner block ends the busy scope before the message is shown, and written and sent are
      // declared outside it to outlive it.
      BusyScope busy(ui);
      const InputFile file = buildInput(program, setup, runOf(wb, session), folder);
      written = writeInFolder(folder, info.fileName, file.bytes);
      sent = file.linesSent;
    }
    ui.inform(info.doneMessage);
    if (!info.doneReport.empty()) ui.report(info.doneReport);
    ui.report("Written: " + written.string());
    ui.report(linesSentReport(sent, info.name));
    return true;
  } catch (const std::exception& e) {
    // Refused fields and failed writes both end here, and false tells the caller that the run did
    // not complete.
    ui.inform(e.what());
    return false;
  }
}

void writeAllThree(IndexingSetup& setup, const std::array<std::string, 3>& folders,
                   const cell::Workbench& wb, const Session& session, Ui& ui) {
  BusyScope busy(ui);
  // The run is gathered once, so the three files share the same title, wavelength and lines.
  const RunData run = runOf(wb, session);
  // An open TREOR dialog has fields the user may have edited, so they are left alone; otherwise
  // they are fitted to the number of peaks.
  if (!setup.open[static_cast<std::size_t>(Program::Treor)])
    fitTreorToLines(setup.treor, static_cast<long>(run.peaks.values.size()));
  int written = 0;
  for (int i = 0; i < 3; ++i) {
    const auto program = static_cast<Program>(i);
    const ProgramInfo& info = programInfo(program);
    const std::string& folder = folders[static_cast<std::size_t>(i)];
    // The try stands inside the loop so that one refusal does not stop the others: if only ITO
    // fails, the last line says 2 of 3.
    try {
      const InputFile file = buildInput(program, setup, run, folder);
      ui.report("Written: " + writeInFolder(folder, info.fileName, file.bytes).string());
      ui.report(linesSentReport(file.linesSent, info.name));
      ++written;
    } catch (const std::exception& e) {
      ui.report(std::string(info.name) + " input not written: " + e.what());
    }
  }
  ui.report(text::plainNumber(static_cast<long>(written)) + " of 3 input files written.");
}

void goToDos(std::string_view folder, std::string_view terminalVariable, Ui& ui) {
  std::error_code error;
  // With the error_code overload, a path that cannot be examined counts as no folder instead of
  // throwing.
  if (folder.empty() || !std::filesystem::is_directory(std::filesystem::path(folder), error)) {
    ui.report("The folder " + std::string(folder) + " does not exist.");
    return;
  }
  const auto start = terminalStart(terminalVariable, std::filesystem::path(folder));
  if (!start) {
    ui.report("No terminal emulator was found: name one in the TERMINAL variable.");
    return;
  }
  if (!ui.shell().startProgram(*start))
    ui.report("The terminal " + start->program.string() + " could not be started.");
}

}  // namespace difral::indexing
