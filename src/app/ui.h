#pragma once
// The port through which every command talks to the user: report lines, input boxes, message
// boxes, the file dialog, the busy pointer. The window program implements it with Qt widgets,
// the command-line tool with the console, the tests with a script.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/report_sink.h"
#include "app/shell.h"

namespace difral {

inline constexpr std::string_view kProgramName = "Difral 2.0";
inline constexpr std::string_view kSeparator = "-------------------------------------------------";

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct FileFilter {
  std::string description;  // "text file (*.txt) "
  std::string pattern;      // "*.txt"
};

struct FileChoice {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  std::string title;
  std::vector<FileFilter> filters;
  int selectedFilter = 1;   // 1-based
  std::string initialName;  // the dialog's file name before it shows
  bool mustExist = true;    // open: path and file must exist
  bool confirmOverwrite = false;
};

// Filters in the dialog's "description|pattern|description|pattern" form.
std::vector<FileFilter> parseFilterList(std::string_view list);

class Ui : public ReportSink {
 public:
  // report() (AddToReport) appends to the report pad.

  // SetBusy: the busy pointer on or off; lets pending events run.
  virtual void setBusy(bool busy) = 0;
  virtual void processEvents() = 0;
  // An input box; nullopt when cancelled.
  virtual std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                              std::string_view defaultText) = 0;
  virtual Answer message(std::string_view text, std::string_view title, Buttons buttons,
                         Answer defaultAnswer) = 0;
  // The common file dialog; nullopt when cancelled.
  virtual std::optional<std::filesystem::path> chooseFile(const FileChoice& choice) = 0;
  virtual std::string clipboardText() = 0;
  virtual void setClipboardText(std::string_view text) = 0;
  // Progress of long work; returns false when the user asked to cancel.
  virtual bool progress(std::string_view label, long done, long total) = 0;
  // Documents and outside programs; the window program's keeps its windows painted meanwhile.
  virtual Shell& shell() { return plainShell(); }

  // Shorthands for the common cases.
  void inform(std::string_view text, std::string_view title = kProgramName) {
    message(text, title, Buttons::Ok, Answer::Ok);
  }
};

// Keeps the busy pointer on for a scope, also when the work throws.
class BusyScope {
 public:
  explicit BusyScope(Ui& ui) : ui_(ui) { ui_.setBusy(true); }
  ~BusyScope() { ui_.setBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Ui& ui_;
};

}  // namespace difral
