/*
 * Builds the settings of the input and output dialogs and stores the chosen path in the session
 * field of the same mode. A cancelled dialog leaves both names as they were.
 */
#include "pattern/file_dialog.h"

#include <string>

namespace difral {

FileChoice fileChoiceFor(FileDialogMode mode, const Session& session) {
  FileChoice choice;
  if (mode == FileDialogMode::Input) {
    choice.mode = FileChoice::Mode::Open;
    choice.filters = parseFilterList(kInputFilters);
    // Counted from 1, this is "show all", the last of the four entries in kInputFilters; the
    // number must follow changes to that list.
    choice.selectedFilter = 4;
    choice.initialName = session.inputFileName;
    choice.mustExist = true;
    choice.title = std::string(kProgramName) + " - Input file";
  } else {
    choice.mode = FileChoice::Mode::Save;
    choice.filters = parseFilterList(kOutputFilters);
    choice.selectedFilter = 3;
    choice.mustExist = false;
    choice.confirmOverwrite = true;
    choice.title = std::string(kProgramName) + " - Output file";
  }
  return choice;
}

bool getFileName(FileDialogMode mode, Session& session, Ui& ui) {
  const auto path = ui.chooseFile(fileChoiceFor(mode, session));
  if (!path) return false;
  (mode == FileDialogMode::Input ? session.inputFileName : session.outputFileName) = path->string();
  return true;
}

}  // namespace difral
