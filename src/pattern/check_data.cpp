#include "pattern/check_data.h"

#include <cmath>
#include <stdexcept>

#include "text/numbers.h"

namespace difral {

namespace {

struct PromptCancelled {};

double askNumber(Ui& ui, std::string_view prompt, std::string_view dflt) {
  const auto answer = ui.inputBox(prompt, kProgramName, dflt);
  double value = 0;
  if (!answer || !text::parseNumber(*answer, value)) throw std::invalid_argument("not a number");
  return value;
}

// Asks for the start and the step; false when the user declines or enters impossible values.
bool rangePrompt(Pattern& p, Ui& ui) {
  ui.report("I don't have the X data range.");
  if (ui.message(
          "I don't have the x data range. You have to enter the start 2 theta value and step.",
          kProgramName, Buttons::OkCancel, Answer::Ok) != Answer::Ok)
    return false;
  const double start = askNumber(ui, "Enter initial 2 theta", "0");
  const double step = askNumber(ui, "Enter step 2 theta", "0.01");
  p.xStart = start;
  p.xStep = step;
  p.xEnd = start + static_cast<double>(p.nPoints - 1) * step;
  if (start < 0 || step == 0) {
    ui.message("Incorrect values", kAppTitle, Buttons::Ok, Answer::Ok);
    return false;
  }
  return true;
}

void fillX(Pattern& p) {
  p.xData.assign(static_cast<std::size_t>(p.nPoints + 1), 0.0);
  for (long i = 1; i <= p.nPoints; ++i)
    p.xData[i] = p.xStart + static_cast<double>(i - 1) * p.xStep;
}

}  // namespace

bool checkData(Session& session, Ui& ui, CheckFlags flags) {
  Pattern& p = session.pattern;
  try {
    if (flags.needData && !p.haveData) {
      ui.report("I don't have any data...");
      ui.message("I don't have any data. Read a data file and then try again.", kProgramName,
                 Buttons::Ok, Answer::Ok);
      return false;
    }
    if (flags.needRange && !p.haveRange) {
      if (!rangePrompt(p, ui)) return false;
      p.haveRange = true;
    }
    if (flags.needX && !p.haveX) {
      if (p.haveRange) {
        fillX(p);
        ui.report("Computing X values...");
      } else {
        if (!rangePrompt(p, ui)) return false;
        fillX(p);
        p.haveX = true;
      }
    }
    p.zData.resize(static_cast<std::size_t>(p.nPoints + 1), 0.0);
    if (!p.haveZ) {
      for (long i = 1; i <= p.nPoints; ++i) {
        const double y = i < static_cast<long>(p.yData.size()) ? p.yData[i] : 0.0;
        p.zData[i] = y > 0 ? std::sqrt(y) : 0.1;
      }
    }
    return true;
  } catch (const std::exception&) {
    ui.report("An error occured in CheckData routine. Have you inserted good values ?");
    return false;
  }
}

MeanMax maxMean(const Pattern& pattern) {
  MeanMax r;
  double sum = 0;
  for (long i = 1; i <= pattern.nPoints; ++i) {
    if (i >= static_cast<long>(pattern.yData.size())) {
      r.failed = true;
      r.mean = 0;
      return r;
    }
    const double y = pattern.yData[i];
    if (y > r.max) r.max = y;
    sum += y;
  }
  r.mean = pattern.nPoints > 0 ? sum / static_cast<double>(pattern.nPoints) : 0;
  r.failed = pattern.nPoints <= 0;  // a mean of no points fails, as a division by zero would
  return r;
}

}  // namespace difral
