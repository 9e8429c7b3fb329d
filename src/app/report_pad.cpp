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

void ReportPad::rescue() {
  {
    std::ofstream log(rescueFile_, std::ios::binary | std::ios::app);
    log << text_ << text::kCrLf;
  }
  text_ = text::now();
  text_.append(text::kCrLf);
  text_.append("An error has occured. Report appended to rpbavkup.dat");
}

void ReportPad::clear() {
  text_ = "report deleted " + text::now();
  text_.append(text::kCrLf);
}

}  // namespace difral
