#include "cli/console_ui.h"

namespace difral::cli {

namespace {
// Report texts may hold CR LF inside; the console wants plain line feeds.
void printReportText(std::ostream& out, std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (char c : text)
    if (c != '\r') line.push_back(c);
  out << line << '\n';
}
}  // namespace

void ConsoleUi::showFailure() {
  if (quiet_ && !lastLine_.empty()) printReportText(err_, lastLine_);
}

void ConsoleUi::report(std::string_view text) {
  lastLine_ = std::string(text);
  if (!quiet_) printReportText(err_, text);
}

void ConsoleUi::refuse(std::string_view text) {
  if (!unanswered_) unanswered_ = std::string(text);
}

std::optional<std::string> ConsoleUi::inputBox(std::string_view prompt, std::string_view,
                                               std::string_view) {
  if (auto it = inputs_.find(prompt); it != inputs_.end()) return it->second;
  refuse(prompt);
  return std::nullopt;
}

Answer ConsoleUi::message(std::string_view text, std::string_view, Buttons buttons,
                          Answer defaultAnswer) {
  if (auto it = messages_.find(text); it != messages_.end()) return it->second;
  if (buttons == Buttons::Ok) {
    if (!quiet_) err_ << text << '\n';
    return Answer::Ok;
  }
  refuse(text);
  (void)defaultAnswer;
  return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<std::filesystem::path> ConsoleUi::chooseFile(const FileChoice& choice) {
  refuse(choice.title);
  return std::nullopt;
}

}  // namespace difral::cli
