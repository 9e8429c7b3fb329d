#pragma once
// The command-line tool's Ui: report lines go to standard error (unless quiet), prompts are
// answered from the command's options, and a question nobody answered is refused.
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "app/ui.h"

namespace difral::cli {

class ConsoleUi : public Ui {
 public:
  explicit ConsoleUi(std::ostream& err, bool quiet = false) : err_(err), quiet_(quiet) {}

  // Answers for input boxes and message boxes, by their exact text.
  void answerInput(std::string prompt, std::string answer) {
    inputs_[std::move(prompt)] = std::move(answer);
  }
  void answerMessage(std::string text, Answer answer) { messages_[std::move(text)] = answer; }

  // The text of the first question that had no answer, if any.
  const std::optional<std::string>& unanswered() const { return unanswered_; }

  // With the report silenced, shows the last report line, which holds a failure's text.
  void showFailure();

  void report(std::string_view text) override;
  void setBusy(bool) override {}
  void processEvents() override {}
  std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultText) override;
  Answer message(std::string_view text, std::string_view title, Buttons buttons,
                 Answer defaultAnswer) override;
  std::optional<std::filesystem::path> chooseFile(const FileChoice& choice) override;
  std::string clipboardText() override { return {}; }
  void setClipboardText(std::string_view) override {}
  bool progress(std::string_view, long, long) override { return true; }

 private:
  void refuse(std::string_view text);

  std::ostream& err_;
  bool quiet_;
  std::map<std::string, std::string, std::less<>> inputs_;
  std::map<std::string, Answer, std::less<>> messages_;
  std::optional<std::string> unanswered_;
  std::string lastLine_;
};

}  // namespace difral::cli
