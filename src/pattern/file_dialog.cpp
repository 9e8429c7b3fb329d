#include "pattern/file_dialog.h"

#include <string>

namespace difral {

FileChoice fileChoiceFor(int mode, const Session& session) {
  FileChoice choice;
  if (mode == 1) {
    choice.mode = FileChoice::Mode::Open;
    choice.filters = parseFilterList(kInputFilters);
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

bool getFileName(int mode, Session& session, Ui& ui) {
  if (mode != 1 && mode != 2) return false;
  const auto path = ui.chooseFile(fileChoiceFor(mode, session));
  if (!path) return false;
  (mode == 1 ? session.inputFileName : session.outputFileName) = path->string();
  return true;
}

}  // namespace difral
