/*
 * Runs the graph's processing steps on one synthetic pattern and checks what they leave in the
 * shared GraphState. The fixture fills the pattern and opens the graph on it afresh for each test,
 * so no test depends on another's steps. Bad parameters surface as a Refusal, which refusalOf
 * turns into text to compare with the expected message. Within a test the order matters: a
 * correction must come before smoothing, and a later step works on the tables and flags that
 * earlier ones left.
 */
#include "graph/processing_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "app/pattern.h"
#include "graph/fake_chart.h"
#include "support/scripted_ui.h"

namespace difral {
namespace {

// The graph state of a pattern of 300 points from 20 degrees in steps of 0.02, a peak at 22.
struct Steps : ::testing::Test {
  Steps() {
    pattern.allocate(300, true, true, false);
    // Points are numbered from 1. The peak's centre falls on i = 101, since 20 + 0.02 * 100 = 22,
    // and yData there is 50 + 1000 = 1050.
    for (long i = 1; i <= 300; ++i) {
      pattern.xData[i] = 20 + 0.02 * static_cast<double>(i - 1);
      const double d = (pattern.xData[i] - 22) / 0.05;
      pattern.yData[i] = 50 + 1000 * std::exp(-0.5 * d * d);
    }
    pattern.haveX = pattern.haveData = true;
    openGraph(state, pattern, chart);
  }
  // The Refusal's text, or "(accepted)".
  static std::string refusalOf(const std::function<void()>& step) {
    // Only Refusal is caught. An exception of another type leaves the function and fails the test,
    // so it cannot pass for a refused parameter.
    try {
      step();
    } catch (const Refusal& refusal) {
      return refusal.silent() ? "(silent)" : refusal.what();
    }
    return "(accepted)";
  }
  Pattern pattern;
  testing::FakeChart chart;
  // Declared last, so it is destroyed first, while the pattern and the chart handed to openGraph
  // still exist.
  GraphState state;
};

TEST_F(Steps, ParametersOutOfRangeAreRefusedWithTheWindowsMessages) {
  // The lambdas capture nothing because the checks need only their arguments. Some pairs mark a
  // limit from both sides: a half-width of 9 passes and 10 is refused.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[] { checkAveragingHalfWidth(10); }, "Accepted values: 1 to 9. Try again..."},
      {[] { checkAveragingHalfWidth(9); }, "(accepted)"},
      {[] { checkWindowHalfWidth(0); }, "Accepted values: 1 to 15. Try again..."},
      {[] { checkWindowDegree(2, 7); }, "Accepted values 1 to 6. Try again..."},
      {[] { checkWindowDegree(1, 5); }, "Not enough points for this polynomial. Try again..."},
      {[] { checkWindowDegree(1, 4); }, "(accepted)"},
      {[] { checkSamplingInterval(51); }, "The sampling interval should be from 5 to 50."},
      {[] { checkCurvature(0.05f); }, "The curvature constant should be from 0.1 to 3."},
      {[] { checkIterations(0); }, "The number of iterations should be from 1 to 100."},
      {[] { checkTube("copper"); }, "(accepted)"},  // "co": cobalt
      {[] { checkTube("Ni"); }, "(silent)"},
      {[] { checkKalpha2Ratio(1); }, "Wrong value..."},
      {[] { checkKalpha2Shift(51); }, "Incorrect value..."},
      {[] {
         checkCorrection({Correction::IntensityFactor, -1});
       },
       "Invalid value. Try again..."},
      {[] {
         checkCorrection({Correction::AddConstant, 1501});
       },
       "Invalid value (accepted: -1500 to 1500). Try again..."},
      {[] {
         checkCorrection({Correction::ZeroShift, -15});
       },
       "(accepted)"},
      {[] { checkPeakHeight(95); },
       "The threshold should be higher than 0.01 percent and smaller than 90%"},
      {[] { checkPeakDistance(6); }, "The minWidth should be higher than 0.01 and smaller than 5"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(refusalOf(cases[i].first), cases[i].second) << "case " << i;
}

TEST_F(Steps, AStepEnablesItsSubsetAndEndsTheCorrections) {
  correctionStep(state, {Correction::AddConstant, 5});
  EXPECT_TRUE(state.rawChanged);
  // Point 1 lies 40 sigmas from the peak, so its raw value is just the background of 50, and
  // adding 5 gives 55.
  EXPECT_FLOAT_EQ(state.seriesTable(1, kRawColumn), 55);
  smoothStep(state, {.method = SmoothingMethod::AdjacentAveraging, .halfWidth = 2});
  EXPECT_TRUE(state.smoothedReady);
  EXPECT_TRUE(state.subsetEnabled[static_cast<std::size_t>(Subset::Smoothed)]);
  EXPECT_EQ(state.activeSubset, Subset::Raw);  // enabled, not chosen
  EXPECT_FALSE(state.correctionsEnabled);
  EXPECT_THROW(correctionStep(state, {Correction::ZeroShift, 1}), std::logic_error);
  // A refused step changes nothing.
  EXPECT_EQ(refusalOf([&] { backgroundStep(state, {.interval = 4}); }),
            "The sampling interval should be from 5 to 50.");
  EXPECT_FALSE(state.backgroundReady);
}

TEST_F(Steps, AStoppedMovingWindowKeepsItsFlagOff) {
  const SmoothingParams params{
      .method = SmoothingMethod::MovingWindow, .halfWidth = 3, .degree = 2};
  // The callback returns false once k reaches 100, which ends the run early. The second call has
  // no callback and runs to the end, so a stopped run does not block a later one.
  EXPECT_FALSE(smoothStep(state, params, [](long k) { return k < 100; }));
  EXPECT_FALSE(state.smoothedReady);
  EXPECT_TRUE(smoothStep(state, params));
  EXPECT_TRUE(state.smoothedReady);
}

TEST_F(Steps, Kalpha2TakesTheStepFromTheAbscissaAndReportsNothingOnGoodData) {
  testing::ScriptedUi report;
  // Zeroed so that the 0.02 checked below can only come from the step itself.
  pattern.xStep = 0;
  kalpha2Step(state, pattern, {.tube = "cu", .ratio = 0.5, .shift = 0}, report);
  EXPECT_NEAR(pattern.xStep, 0.02, 1e-6);
  EXPECT_TRUE(state.kalpha2Ready);
  EXPECT_TRUE(report.lines().empty());
}

TEST_F(Steps, PeakSearchFillsTheListOrRefusesWithItsMessage) {
  peakSearchStep(state, {2, 0.2});
  EXPECT_TRUE(state.peaksFound);
  EXPECT_TRUE(state.exportPeaksEnabled);
  ASSERT_FALSE(state.peaks.empty());
  EXPECT_NEAR(state.peaks.positions[0], 22, 0.05);
  // A flat series has no peaks, so the second search must refuse. It must also clear the results
  // of the first, or the list would keep a peak at 22 that the data no longer has.
  for (long i = 1; i <= state.points(); ++i) state.seriesTable(i, kRawColumn) = 7;
  EXPECT_EQ(refusalOf([&] {
              peakSearchStep(state, {2, 0.2});
            }),
            "No peaks detected under these conditions...");
  EXPECT_FALSE(state.peaksFound);
  EXPECT_TRUE(state.peaks.empty());
}

}  // namespace
}  // namespace difral
