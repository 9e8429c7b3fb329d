#pragma once
// The shell port on Qt: QDesktopServices opens documents, QProcess starts programs. While a
// program is waited for, the windows keep painting but take no clicks or keys, so no command
// can start over the one that waits.
#include "app/shell.h"

namespace difral::gui {

class QtShell : public Shell {
 public:
  bool openDocument(std::string_view target, const std::filesystem::path& workingFolder) override;
  bool startProgram(const ProgramStart& start) override;
  ProgramResult waitForProgram(const ProgramStart& start,
                               std::chrono::milliseconds timeLimit) override;

  // True while a program is waited for.
  bool waiting() const { return waiting_; }

 private:
  bool waiting_ = false;
};

}  // namespace difral::gui
