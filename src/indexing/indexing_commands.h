#pragma once
// What the three indexing dialogs do through the Ui: opening (title prompt, "Quit" held, the
// data grid sorted), "..." next to the folder, "&Make file", "Write all three", "&Go to DOS"
// and closing. The dialogs are thin: they hold the fields and call these.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/session.h"
#include "app/settings.h"
#include "cell/workbench.h"
#include "indexing/dicvol.h"
#include "indexing/ito.h"
#include "indexing/treor.h"

namespace difral {
class Ui;
}

namespace difral::indexing {

enum class Program { Dicvol, Ito, Treor };

struct ProgramInfo {
  std::string_view name;      // as the report names it
  std::string_view caption;   // the dialog's caption
  std::string_view fileName;  // the input file written into the program's folder
  SettingLine folderSetting;  // where the program's folder is kept
  std::string_view doneMessage;
  std::string_view doneReport;  // empty for none
};

const ProgramInfo& programInfo(Program program);

// The fields of the three dialogs; those of a closed dialog are its defaults.
struct IndexingSetup {
  DicvolParams dicvol;
  ItoParams ito;
  TreorParams treor;
  std::array<bool, 3> open = {};  // in the order of Program
};

// Opening a dialog: asks the run title, holds "Quit", sorts the data grid and sets the
// pattern's title (DICVOL sorts before the title is set, ITO and TREOR90 after). TREOR90's
// "use lines" and IQ then follow the number of lines.
void openDialog(Program program, IndexingSetup& setup, cell::Workbench& wb, Session& session,
                Ui& ui);
// "&Cancel" or closing: the fields go back to their defaults, and "Quit" comes back when no
// dialog is left open.
void closeDialog(Program program, IndexingSetup& setup, cell::Workbench& wb);

// "...": the folder of a file the user picks becomes the program's folder, in this run and in
// the settings file. Nothing for a cancelled dialog or a refused folder.
std::optional<std::string> browseFolder(Program program, Session& session, Ui& ui);

// "&Make file": the input file in `folder`, or the first check's message. True when written.
bool makeFile(Program program, IndexingSetup& setup, std::string_view folder,
              const cell::Workbench& wb, const Session& session, Ui& ui);

// "Write all three": the one peak list to the three programs, each into its own folder
// (`folders` in the order of Program) with the fields of its dialog (a closed one's defaults,
// TREOR90's fitted to the lines). Each result goes to the report pad.
void writeAllThree(IndexingSetup& setup, const std::array<std::string, 3>& folders,
                   const cell::Workbench& wb, const Session& session, Ui& ui);

// "&Go to DOS": a terminal emulator ($TERMINAL, given as `terminalVariable`, else the system's
// or a common one) opened in the program's folder, started through the shell without a command
// interpreter, so that the user can run the program there. Failures go to the report pad.
void goToDos(std::string_view folder, std::string_view terminalVariable, Ui& ui);

// The file of one program built from the run, as "&Make file" and difral2-cli build it.
InputFile buildInput(Program program, IndexingSetup& setup, const RunData& run,
                     std::optional<std::string_view> folder);

}  // namespace difral::indexing
