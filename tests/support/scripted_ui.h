#pragma once
// A Ui that answers from a script and records everything the command showed, so a test reads
// like the user's session. An input box, message box or file dialog the script does not expect
// fails the test, and so does a script not used up when the Ui goes (the command stopped
// before it asked all the test expected).
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ui.h"

namespace difral::testing {

struct ShownMessage {
  std::string text, title;
  Buttons buttons;
  Answer defaultAnswer;
};

struct ShownPrompt {
  std::string prompt, title, defaultText;
};

class ScriptedUi : public Ui {
 public:
  ScriptedUi() = default;
  ScriptedUi(const ScriptedUi&) = delete;
  ScriptedUi& operator=(const ScriptedUi&) = delete;
  ~ScriptedUi() override;

  // Script, in the order the command will ask.
  ScriptedUi& answerInput(std::string prompt, std::optional<std::string> answer);
  ScriptedUi& answerMessage(std::string text, Answer answer);
  ScriptedUi& answerFile(std::optional<std::filesystem::path> path);

  // What was shown.
  std::vector<std::string> lines() const;  // the report, one entry per line
  const std::string& reportText() const { return report_; }
  std::vector<ShownMessage> messages;
  std::vector<ShownPrompt> prompts;
  std::vector<FileChoice> fileChoices;
  std::string clipboard;
  int busyOn = 0, busyOff = 0;
  bool busy = false;

  // True when every scripted answer was used.
  bool finished() const { return script_.empty(); }
  void clearReport() { report_.clear(); }

  void report(std::string_view text) override;
  void setBusy(bool on) override;
  void processEvents() override {}
  std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultText) override;
  Answer message(std::string_view text, std::string_view title, Buttons buttons,
                 Answer defaultAnswer) override;
  std::optional<std::filesystem::path> chooseFile(const FileChoice& choice) override;
  std::string clipboardText() override { return clipboard; }
  void setClipboardText(std::string_view text) override { clipboard = text; }
  bool progress(std::string_view, long, long) override { return true; }
  // The plain runner unless a test puts a fake in its place.
  Shell& shell() override { return shell_ ? *shell_ : plainShell(); }
  void useShell(Shell& shell) { shell_ = &shell; }

 private:
  enum class Kind { Input, Message, File };
  struct Step {
    Kind kind;
    std::string key;
    std::optional<std::string> text;
    Answer answer = Answer::Ok;
    std::optional<std::filesystem::path> path;
  };
  std::optional<Step> take(Kind kind, std::string_view key);

  std::deque<Step> script_;
  Shell* shell_ = nullptr;
  std::string report_;
};

}  // namespace difral::testing
