/*
 * Checks a pattern and fills in what is missing before it is used. checkPattern goes through the
 * data, the range, the X values and the standard deviations in that order, and returns at the
 * first step that fails. A missing range comes from the caller's source; checkData is the window's
 * wrapper, which passes askRange as that source. Points are numbered from 1 to nPoints, so the
 * arrays hold one more element and slot 0 carries no point.
 */
#include "pattern/check_data.h"

#include <cmath>

#include "app/answers.h"

namespace difral {

namespace {

// A range prompt's answer: any finite number; the range checks come after both answers.
double askNumber(Ui& ui, std::string_view prompt, std::string_view dflt) {
  const auto value = answerAsNumber(ui.inputBox(prompt, kProgramName, dflt));
  if (!value) throw NotANumber();
  return *value;
}

std::optional<XRange> askRange(Ui& ui) {
  // Any answer but OK leaves the pattern as it was and ends the check with NoRange.
  if (ui.message(checkMessage(CheckResult::NoRange), kProgramName, Buttons::OkCancel, Answer::Ok) !=
      Answer::Ok)
    return std::nullopt;
  const double start = askNumber(ui, "Enter initial 2 theta", "0");
  const double step = askNumber(ui, "Enter step 2 theta", "0.01");
  return XRange{start, step};
}

// Takes the range from `source`; false when none came or it is incorrect.
CheckResult takeRange(Pattern& p, const XRangeSource& source, ReportSink& report) {
  report.report("I don't have the X data range.");
  const auto range = source ? source() : std::nullopt;
  if (!range) return CheckResult::NoRange;
  p.xStart = range->start;
  p.xStep = range->step;
  // n points span n - 1 steps: start 10, step 0.02 and 101 points end at 10 + 100 * 0.02 = 12.
  p.xEnd = range->start + static_cast<double>(p.nPoints - 1) * range->step;
  // A refused range leaves haveRange false, so the next check that needs the range asks for it
  // again.
  if (range->start < 0 || range->step == 0) return CheckResult::IncorrectRange;
  return CheckResult::Ready;
}

void fillX(Pattern& p) {
  p.xData.assign(static_cast<std::size_t>(p.nPoints + 1), 0.0);
  for (long i = 1; i <= p.nPoints; ++i)
    p.xData[i] = p.xStart + static_cast<double>(i - 1) * p.xStep;
}

}  // namespace

std::string_view checkMessage(CheckResult result) {
  switch (result) {
    case CheckResult::Ready:
      break;
    case CheckResult::NoData:
      return "I don't have any data. Read a data file and then try again.";
    case CheckResult::NoRange:
      return "I don't have the x data range. You have to enter the start 2 theta value and step.";
    case CheckResult::IncorrectRange:
      return "Incorrect values";
  }
  return {};
}

CheckResult checkPattern(Pattern& p, CheckFlags flags, const XRangeSource& range,
                         ReportSink& report) {
  if (flags.needData && !p.haveData) {
    report.report("I don't have any data...");
    return CheckResult::NoData;
  }
  if (flags.needRange && !p.haveRange) {
    if (const auto r = takeRange(p, range, report); r != CheckResult::Ready) return r;
    p.haveRange = true;
  }
  if (flags.needX && !p.haveX) {
    if (p.haveRange) {
      fillX(p);
      report.report("Computing X values...");
    } else {
      if (const auto r = takeRange(p, range, report); r != CheckResult::Ready) return r;
      fillX(p);
      p.haveX = true;
    }
  }
  if (!flags.needSigma) return CheckResult::Ready;
  p.zData.resize(static_cast<std::size_t>(p.nPoints + 1), 0.0);
  // haveZ stays false here, so the deviations are worked out again from yData at the next check
  // that needs them.
  if (!p.haveZ) {
    for (long i = 1; i <= p.nPoints; ++i) {
      const double y = i < static_cast<long>(p.yData.size()) ? p.yData[i] : 0.0;
      // An intensity of 400 gives 20; 0, a negative one or a point beyond yData gives 0.1.
      p.zData[i] = y > 0 ? std::sqrt(y) : 0.1;
    }
  }
  return CheckResult::Ready;
}

bool checkData(Session& session, Ui& ui, CheckFlags flags) {
  try {
    const auto result = checkPattern(
        session.pattern, flags, [&ui] { return askRange(ui); }, ui);
    // NoRange needs no box here, since askRange has already shown that message.
    if (result == CheckResult::NoData)
      ui.message(checkMessage(result), kProgramName, Buttons::Ok, Answer::Ok);
    if (result == CheckResult::IncorrectRange)
      ui.message(checkMessage(result), kAppTitle, Buttons::Ok, Answer::Ok);
    return result == CheckResult::Ready;
  } catch (const std::exception&) {
    ui.report("An error occured in CheckData routine. Have you inserted good values ?");
  }
  return false;
}

MeanMax maxMean(const Pattern& pattern) {
  MeanMax r;
  double sum = 0;
  for (long i = 1; i <= pattern.nPoints; ++i) {
    // When yData is too short the mean is 0 and failed is set, while max keeps the largest value
    // met so far.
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
