#pragma once
// CheckData: every writer and the graph confirm the pattern before they touch it. It supplies
// a missing X range by asking for it, X values from the range, and standard deviations
// (sqrt(Y), or 0.1 where Y <= 0) when none were read.
#include "app/session.h"
#include "app/ui.h"

namespace difral {

// The title of the "Incorrect values" box.
inline constexpr std::string_view kAppTitle = "Difral2";

struct CheckFlags {
  bool needRange = false;
  bool needX = false;
  bool needData = true;
};

bool checkData(Session& session, Ui& ui, CheckFlags flags);

struct MeanMax {
  double mean = 0;
  double max = 0;
  bool failed = false;
};

// MaxMean: the largest intensity (starting from 0) and the mean of points 1..n.
MeanMax maxMean(const Pattern& pattern);

}  // namespace difral
