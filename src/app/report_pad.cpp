#include "app/report_pad.h"

#include <fstream>

#include "text/clock.h"
#include "text/lines.h"

namespace difral {

bool ReportPad::append(std::string_view text) {
  if (text_.size() + text.size() + text::kCrLf.size() > capacity_) {
    rescue();
    return false;
  }
  text_.append(text);
  text_.append(text::kCrLf);
  return true;
}

namespace {

bool appendTo(const std::filesystem::path& file, std::string_view text) {
  std::ofstream log(file, std::ios::binary | std::ios::app);
  log << text << text::kCrLf;
  log.close();
  return static_cast<bool>(log);
}

}  // namespace

void ReportPad::rescue() {
  // The current folder may not take the log (the file dialogs move it); the temporary folder
  // stands in then, and the notice names it. Where neither does, the text stays in the pad.
  std::string notice = "An error has occured. Report appended to rpbavkup.dat";
  if (!appendTo(rescueFile_, text_)) {
    std::error_code ec;
    const auto fallback = std::filesystem::temp_directory_path(ec) / rescueFile_.filename();
    if (ec || !appendTo(fallback, text_)) return;
    notice = "An error has occured. Report appended to " + fallback.string();
  }
  text_ = text::now();
  text_.append(text::kCrLf);
  text_.append(notice);
}

void ReportPad::clear() {
  text_ = "report deleted " + text::now();
  text_.append(text::kCrLf);
}

}  // namespace difral
