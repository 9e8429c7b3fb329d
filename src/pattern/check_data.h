#pragma once
// CheckData: every writer and the graph confirm the pattern before they touch it. It supplies
// a missing X range (asked for in the window, given as options to difral2-cli), X values from
// the range, and standard deviations (sqrt(Y), or 0.1 where Y <= 0) when none were read.
#include <functional>
#include <optional>

#include "app/report_sink.h"
#include "app/session.h"
#include "app/ui.h"

namespace difral {

// The title of the "Incorrect values" box.
inline constexpr std::string_view kAppTitle = "Difral2";

// What a caller needs of the pattern besides its intensities.
struct CheckFlags {
  bool needRange = false;
  bool needX = false;
  bool needData = true;
  bool needSigma = true;  // false for a caller that never uses the standard deviations
};
inline constexpr CheckFlags kCheckData{};
inline constexpr CheckFlags kCheckX{.needX = true};
inline constexpr CheckFlags kCheckRange{.needRange = true};

// The start angle and step of a pattern read without them.
struct XRange {
  double start = 0;
  double step = 0;
};

enum class CheckResult {
  Ready,           // the pattern holds what the caller needs
  NoData,          // no pattern is loaded
  NoRange,         // the X range was needed and none was given
  IncorrectRange,  // the range given starts below 0 or has a step of 0
};

// The message a window shows for a failed check (empty for Ready).
std::string_view checkMessage(CheckResult result);

// Gives the X range when the pattern has none; nothing stops the check.
using XRangeSource = std::function<std::optional<XRange>()>;

// The operation: completes the pattern for `flags`, reporting "I don't have any data...",
// "I don't have the X data range." and "Computing X values..." as it goes. A range given but
// incorrect still becomes the pattern's start, step and end, unmarked.
CheckResult checkPattern(Pattern& pattern, CheckFlags flags, const XRangeSource& range,
                         ReportSink& report);

// The window command: asks for a missing range through `ui`, shows the messages of a failed
// check; false when the caller must stop.
bool checkData(Session& session, Ui& ui, CheckFlags flags);

struct MeanMax {
  double mean = 0;
  double max = 0;
  bool failed = false;
};

// MaxMean: the largest intensity (starting from 0) and the mean of points 1..n.
MeanMax maxMean(const Pattern& pattern);

}  // namespace difral
