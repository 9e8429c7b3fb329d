/*
 * Checks the parameters of the processing steps and runs them on the graph's series. The
 * smoothing, background and K-alpha-2 steps read the column given by state.sourceColumn(); on
 * success they set their ready flag and call stepDone, which ends the corrections of the raw data.
 * correctionStep therefore has to come before them, and it changes the raw column or the abscissa
 * in place. peakSearchStep only reads the series and fills the peak list.
 */
#include "graph/processing_steps.h"

#include <cmath>
#include <stdexcept>

#include "app/pattern.h"
#include "graph/background.h"
#include "graph/smoothing.h"

namespace difral {

namespace {

// The condition is the accepted case, so a NaN, for which every range comparison is false, is
// refused too. The default empty message serves the refusals that have no text.
void refuseUnless(bool accepted, const char* message = "") {
  if (!accepted) throw Refusal(message);
}

// A step is in: its subset can be chosen, and the raw data, now shown beside a processed
// series, can no longer be corrected (as the next refresh of the window has it).
void stepDone(GraphState& state, Subset subset) {
  state.enableSubset(subset);
  state.correctionsEnabled = false;
}

}  // namespace

void checkAveragingHalfWidth(long halfWidth) {
  refuseUnless(halfWidth > 0 && halfWidth <= 9, "Accepted values: 1 to 9. Try again...");
}

void checkWindowHalfWidth(long halfWidth) {
  refuseUnless(halfWidth > 0 && halfWidth <= 15, "Accepted values: 1 to 15. Try again...");
}

void checkWindowDegree(long halfWidth, long degree) {
  refuseUnless(degree > 0 && degree <= 6, "Accepted values 1 to 6. Try again...");
  refuseUnless(2 * halfWidth + 2 >= degree, "Not enough points for this polynomial. Try again...");
}

bool smoothStep(GraphState& state, const SmoothingParams& params,
                const std::function<bool(long)>& tick) {
  // Fetched before the work begins, since enabling a subset in stepDone may matter to later steps
  // but not to this one.
  const int source = state.sourceColumn();
  switch (params.method) {
    case SmoothingMethod::SavitzkyGolay:
      try {
        savitzkyGolay(state.seriesTable, source);
      } catch (...) {
        state.smoothedReady = false;  // a failed filter takes the earlier smoothing with it
        throw;
      }
      break;
    case SmoothingMethod::AdjacentAveraging:
      // The parameter checks come before the filter, so a refused value leaves the table as it
      // was.
      checkAveragingHalfWidth(params.halfWidth);
      adjacentAverage(state.seriesTable, source, static_cast<int>(params.halfWidth));
      break;
    case SmoothingMethod::MovingWindow: {
      checkWindowHalfWidth(params.halfWidth);
      checkWindowDegree(params.halfWidth, params.degree);
      const auto result =
          movingWindow(state.seriesTable, state.abscissaTable, source,
                       static_cast<int>(params.halfWidth), static_cast<int>(params.degree), tick);
      // A fit can fail partway, after earlier points have been written to columns 2 and 3; the
      // ready flag is not set by this run.
      if (result == MovingWindowResult::FitFailed)
        throw Refusal("error in polynomial calculation, abort...");
      // Returning here skips stepDone, so a stopped run neither enables the subset nor ends the
      // corrections.
      if (result == MovingWindowResult::Stopped) return false;
      break;
    }
  }
  state.smoothedReady = true;
  stepDone(state, Subset::Smoothed);
  return true;
}

void checkSamplingInterval(float interval) {
  refuseUnless(interval >= 5 && interval <= 50, "The sampling interval should be from 5 to 50.");
}

void checkCurvature(float curvature) {
  refuseUnless(static_cast<double>(curvature) >= 0.1 && curvature <= 3,
               "The curvature constant should be from 0.1 to 3.");
}

void checkIterations(float iterations) {
  refuseUnless(iterations >= 1 && iterations <= 100,
               "The number of iterations should be from 1 to 100.");
}

void backgroundStep(GraphState& state, const BackgroundParams& params) {
  checkSamplingInterval(params.interval);
  checkCurvature(params.curvature);
  checkIterations(params.iterations);
  AutomaticBackground clipping;
  // Converted only after the range checks, so the value surely fits an int. With the default
  // rounding mode 20.5 becomes 20 and 21.5 becomes 22.
  clipping.interval = static_cast<int>(std::nearbyint(params.interval));
  clipping.curvature = params.curvature;
  clipping.iterations = static_cast<int>(std::nearbyint(params.iterations));
  automaticBackground(state.seriesTable, state.sourceColumn(), clipping);
  // Set after the routine returns, so an exception from it does not mark the background as ready.
  state.backgroundReady = true;
  stepDone(state, Subset::BackgroundStripped);
}

TubeLines checkTube(std::string_view tube) {
  const auto lines = tubeLines(tube);
  // Has to come before the dereference, because an unknown tube gives an empty optional.
  refuseUnless(lines.has_value());
  return *lines;
}

void checkKalpha2Ratio(double ratio) {
  refuseUnless(ratio >= 0.01 && ratio <= 0.99, "Wrong value...");
}

void checkKalpha2Shift(long shift) {
  refuseUnless(shift >= 0 && shift <= 50, "Incorrect value...");
}

// Repeats the checks the window command has made, so callers that fill the request in another way
// get the same limits. They all run before the pattern or the table is changed.
void kalpha2Step(GraphState& state, Pattern& pattern, const Kalpha2Request& request,
                 ReportSink& report) {
  const TubeLines lines = checkTube(request.tube);
  checkKalpha2Ratio(request.ratio);
  checkKalpha2Shift(request.shift);
  // The step is the difference of rows 1 and 2, so two points are needed.
  refuseUnless(state.points() >= 2);
  // Both abscissas are widened first, so that the subtraction is done in double precision.
  const double step =
      static_cast<double>(state.abscissaTable[2]) - static_cast<double>(state.abscissaTable[1]);
  // Stored before the stripping, so the pattern keeps this step even when the stripping is refused
  // below.
  pattern.xStep = step;
  const bool stripped =
      stripKalpha2(state.seriesTable, state.abscissaTable, state.sourceColumn(),
                   {lines, request.ratio, static_cast<int>(request.shift)}, step, report);
  refuseUnless(stripped, "Untrappeable error...");
  state.kalpha2Ready = true;
  stepDone(state, Subset::Kalpha2Stripped);
}

void checkCorrection(const CorrectionParams& params) {
  const double v = params.value;
  switch (params.kind) {
    case Correction::IntensityFactor:
      return refuseUnless(v >= 0 && v <= 1000, "Invalid value. Try again...");
    case Correction::AddConstant:
      return refuseUnless(v >= -1500 && v <= 1500,
                          "Invalid value (accepted: -1500 to 1500). Try again...");
    case Correction::ZeroShift:
      return refuseUnless(v >= -15 && v <= 15, "Invalid value (accepted: -15 to 15). Try again...");
  }
}

void correctionStep(GraphState& state, const CorrectionParams& params) {
  // A logic_error rather than a Refusal: a caller that corrects after processing has broken the
  // order of calls, whereas a Refusal reports a bad parameter.
  if (!state.correctionsEnabled)
    throw std::logic_error("the raw data is corrected only before any processing");
  checkCorrection(params);
  const float v = params.value;
  const long n = state.points();
  std::vector<float>& raw = state.seriesTable.column(kRawColumn);
  // Starts at row 1 because row 0 is unused. Corrections add up, as the flag stays enabled here:
  // adding 100 twice raises each raw intensity by 200.
  for (long i = 1; i <= n; ++i) {
    switch (params.kind) {
      case Correction::IntensityFactor:
        raw[i] = raw[i] * v;
        break;
      case Correction::AddConstant:
        raw[i] = raw[i] + v;
        break;
      case Correction::ZeroShift:
        state.abscissaTable[i] = state.abscissaTable[i] + v;
        break;
    }
  }
  state.rawChanged = true;
}

void checkPeakHeight(float minHeightPercent) {
  refuseUnless(static_cast<double>(minHeightPercent) >= 0.0001 && minHeightPercent <= 90,
               "The threshold should be higher than 0.01 percent and smaller than 90%");
}

void checkPeakDistance(float minDistance) {
  // In single precision 0.01 is about 0.0099999998, so the comparison in double refuses an entered
  // 0.01, in keeping with the message's "higher than 0.01".
  refuseUnless(static_cast<double>(minDistance) >= 0.01 && minDistance <= 5,
               "The minWidth should be higher than 0.01 and smaller than 5");
}

void peakSearchStep(GraphState& state, const PeakSearchParams& params) {
  // Cleared before the checks, so a refusal at any point below leaves an empty list and not the
  // result of an earlier search.
  state.peaks.clear();
  state.peaksFound = false;
  checkPeakHeight(params.minHeightPercent);
  checkPeakDistance(params.minDistance);
  PeakSearchResult result = findPeaks(
      state.abscissaTable, state.seriesTable.column(state.sourceColumn()), state.points(), params);
  refuseUnless(result.outcome != PeakSearchOutcome::TooManyPeaks,
               "two thousand peaks detected ?...Are you sure you have smoothed and removed the "
               "background ?");
  refuseUnless(result.outcome != PeakSearchOutcome::NoPeaks,
               "No peaks detected under these conditions...");
  // Taken over only after both outcomes have been ruled out. stepDone is not called, because a
  // search adds no series and leaves the raw data open to correction.
  state.peaks = std::move(result.peaks);
  state.peaksFound = true;
  state.exportPeaksEnabled = true;
}

}  // namespace difral
