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

Answer ConsoleUi::message(std::string_view text, std::string_view, Buttons buttons, Answer) {
  if (buttons == Buttons::Ok) {
    if (!quiet_) err_ << text << '\n';
    return Answer::Ok;
  }
  return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

}  // namespace difral::cli
