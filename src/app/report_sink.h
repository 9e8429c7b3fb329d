#pragma once
// Where an operation writes its report lines. Every Ui is one (its report pad); difral2-cli and
// the tests pass their own.
#include <string_view>

namespace difral {

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  // AddToReport: appends the text and a line break.
  virtual void report(std::string_view text) = 0;
};

}  // namespace difral
