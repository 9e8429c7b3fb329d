#pragma once
// The command-line tool's Ui: report lines go to standard error (unless quiet). The commands
// take their parameters from the options, so nobody is there to answer a question: an input
// box or a file dialog is cancelled, a question is declined, a plain message is printed.
#include <optional>
#include <ostream>
#include <string>

#include "app/ui.h"

namespace difral::cli {

class ConsoleUi : public Ui {
 public:
  explicit ConsoleUi(std::ostream& err, bool quiet = false) : err_(err), quiet_(quiet) {}

  // With the report silenced, shows the last report line, which holds a failure's text.
  void showFailure();

  void report(std::string_view text) override;
  void setBusy(bool) override {}
  void processEvents() override {}
  std::optional<std::string> inputBox(std::string_view, std::string_view,
                                      std::string_view) override {
    return std::nullopt;
  }
  Answer message(std::string_view text, std::string_view title, Buttons buttons,
                 Answer defaultAnswer) override;
  std::optional<std::filesystem::path> chooseFile(const FileChoice&) override {
    return std::nullopt;
  }
  std::string clipboardText() override { return {}; }
  void setClipboardText(std::string_view) override {}
  bool progress(std::string_view, long, long) override { return true; }

 private:
  std::ostream& err_;
  bool quiet_;
  std::string lastLine_;
};

}  // namespace difral::cli
