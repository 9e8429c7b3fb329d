#include "app/help_commands.h"

#include <fstream>

#include "app/data_folder.h"
#include "app/terminal.h"

namespace difral {

void helpContentsCommand(Ui& ui, const std::filesystem::path& dataFolder) {
  ui.report("reading the DFL2HLP.html file, it should be located in :" + dataFolder.string());
  const std::filesystem::path manual = dataFolder / kManualFileName;
  // A desktop handler is started even for a file that is not there, and would then complain
  // in a window of its own: a missing manual is told here instead.
  std::error_code error;
  if (!std::filesystem::is_regular_file(manual, error) ||
      !ui.shell().openDocument(manual.string(), dataFolder)) {
    ui.report("An error has occured.\r\nNo registered browser or dfl2hlp.html is missing ??");
    return;
  }
  ui.processEvents();
}

void webPageCommand(Ui& ui, std::string_view address, const std::filesystem::path& dataFolder) {
  // An empty address is handed over as it is: the settings say nothing better.
  if (ui.shell().openDocument(address, dataFolder) || address.empty()) return;
  ui.report(
      "An error has occured.\r\nThe file where this address should be stored is, "
      "_DflInternalData.txt\r\nTrying again, at the address internally stored.");
  ui.shell().openDocument((dataFolder / kProjectPageName).string(), dataFolder);
}

std::filesystem::path freshTextFile(const std::filesystem::path& folder) {
  std::error_code error;
  for (int n = 1;; ++n) {
    const std::string name = n == 1 ? "Untitled.txt" : "Untitled " + std::to_string(n) + ".txt";
    const std::filesystem::path file = folder / name;
    if (!std::filesystem::exists(file, error)) return file;
  }
}

namespace {

// The editor the environment names, started in a terminal on `file`.
bool startEditorInTerminal(Shell& shell, const EditorEnvironment& environment,
                           const std::filesystem::path& file) {
  const std::string& named = !environment.visual.empty() ? environment.visual : environment.editor;
  std::vector<std::string> command = splitWords(named);
  if (command.empty()) return false;
  const std::filesystem::path editor(command.front());
  if (!editor.is_absolute() && findOnPath(command.front()).empty()) return false;
  command.push_back(file.string());
  const auto terminal = terminalStart(environment.terminal, environment.documentsFolder, command);
  return terminal && shell.startProgram(*terminal);
}

}  // namespace

void textEditorCommand(Ui& ui, const EditorEnvironment& environment) {
  std::error_code error;
  std::filesystem::create_directories(environment.documentsFolder, error);
  const std::filesystem::path file = freshTextFile(environment.documentsFolder);
  // The new file is made empty, never over an existing one; a folder we cannot write leaves
  // the editor nothing to open.
  if (!std::ofstream(file, std::ios::binary | std::ios::app)) {
    ui.inform(kEditorMissing);
    return;
  }
  Shell& shell = ui.shell();
  if (startEditorInTerminal(shell, environment, file) ||
      shell.openDocument(file.string(), environment.documentsFolder))
    return;
  std::filesystem::remove(file, error);
  ui.inform(kEditorMissing);
}

}  // namespace difral
