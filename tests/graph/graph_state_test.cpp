/*
 * Checks the life of a graph window: opening it from a pattern, refreshing the chart and closing
 * it with or without writing back. Opening copies the pattern into tables of the state, and the
 * tests then change those tables and flags directly. A refresh turns the flags into series,
 * colours and markers on the recording chart. Closing is the step that carries changes back into
 * the session, after a question to the user.
 */
#include "graph/graph_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/session.h"
#include "graph/fake_chart.h"
#include "support/scripted_ui.h"

namespace difral {
namespace {

using testing::FakeChart;
using testing::ScriptedUi;

Session sessionWith(long n, double start = 5, double step = 0.02) {
  Session s;
  Pattern& p = s.pattern;
  p.allocate(n, true, true, false);
  for (long i = 1; i <= n; ++i) {
    p.xData[i] = start + step * static_cast<double>(i - 1);
    // Each count names its point: point 4 has 104 and point 10 has 110, so a shifted index shows
    // at once.
    p.yData[i] = 100.0 + static_cast<double>(i);
  }
  p.haveX = p.haveData = true;
  return s;
}

struct Window {
  Session session = sessionWith(10);
  FakeChart chart;
  ScriptedUi ui;
  GraphState state;
  // The session is declared before the state and filled first, because opening reads its pattern.
  Window() { openGraph(state, session.pattern, chart); }
  void refresh() { refreshGraph(state, session, ui, chart); }
};

TEST(GraphState, OpeningShowsTheRawDataInRed) {
  Window w;
  EXPECT_EQ(w.chart.seriesCount, 1);
  EXPECT_EQ(w.chart.shown, 1);
  EXPECT_EQ(w.chart.pointCount, 10);
  EXPECT_EQ(w.chart.xLabel, "2 theta /deg.");
  EXPECT_EQ(w.chart.yLabel, "counts /a.u.");
  EXPECT_EQ(w.chart.title, "");
  EXPECT_EQ(w.chart.background, (Rgb{255, 255, 255}));
  EXPECT_EQ(w.chart.labels[0], "raw data");
  // Labels are set beyond the one series shown, up to index 8.
  EXPECT_EQ(w.chart.labels[8], "derivative");
  EXPECT_EQ(w.chart.colours[0], (Rgb{255, 0, 0}));
  // The chart's arrays begin at 0 while the tables begin at 1, so index 0 holds point 1.
  EXPECT_FLOAT_EQ(w.chart.y[0], 101);
  EXPECT_FLOAT_EQ(w.chart.x[9], 5.18f);
  EXPECT_FLOAT_EQ(w.state.seriesTable(10, kRawColumn), 110);
  EXPECT_EQ(w.state.activeSubset, Subset::Raw);
  EXPECT_EQ(w.state.subsetEnabled, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_FALSE(w.state.exportPeaksEnabled);
  EXPECT_TRUE(w.state.correctionsEnabled);
}

TEST(GraphState, RefreshChoosesTheSeriesByTheReadyFlags) {
  struct Case {
    bool smoothed, background, kalpha2;
    std::vector<std::string> labels;
    std::vector<int> columns;
  } cases[] = {
      {false, false, false, {"raw data"}, {1}},
      {true,
       false,
       true,
       {"raw data", "smoothed data", "removed by smoothing", "Ka2 stripped data",
        "Ka2 contribution"},
       {1, 2, 3, 6, 7}},
      {false,
       true,
       false,
       {"raw data", "Background stripped data", "Background contribution"},
       {1, 4, 5}},
      {true,
       true,
       true,
       {"raw data", "smoothed data", "removed by smoothing", "Background stripped data",
        "Background contribution", "Ka2 stripped data", "Ka2 contribution"},
       {1, 2, 3, 4, 5, 6, 7}},
  };
  // Colours follow the position in the chart, not the column. With smoothing and Ka2 stripping
  // alone, the Ka2 stripped data are fourth and get the fourth colour.
  const Rgb colours[] = {{255, 0, 0}, {0, 255, 0},   {192, 192, 192}, {0, 128, 0},
                         {0, 0, 128}, {255, 128, 0}, {128, 0, 128}};
  for (const auto& c : cases) {
    Window w;
    // Makes each value name its column and point: point 3 of column 6 is 603.
    for (int col = 1; col <= 7; ++col)
      for (long i = 1; i <= 10; ++i)
        w.state.seriesTable(i, col) = static_cast<float>(col * 100 + i);
    w.state.smoothedReady = c.smoothed;
    w.state.backgroundReady = c.background;
    w.state.kalpha2Ready = c.kalpha2;
    w.refresh();
    const int count = static_cast<int>(c.labels.size());
    ASSERT_EQ(w.chart.seriesCount, count);
    EXPECT_EQ(w.chart.shown, count);
    for (int s = 0; s < count; ++s) {
      EXPECT_EQ(w.chart.labels[s], c.labels[static_cast<std::size_t>(s)]);
      EXPECT_EQ(w.chart.colours[s], colours[s]);
      EXPECT_FLOAT_EQ(w.chart.seriesValue(s, 3), c.columns[static_cast<std::size_t>(s)] * 100 + 3);
      // The abscissas are repeated for each series; index s * 10 + 2 is again the third point, 5 +
      // 2 * 0.02 = 5.04.
      EXPECT_FLOAT_EQ(w.chart.x[static_cast<std::size_t>(s * 10 + 2)], 5.04f);
    }
    // More than one series disables the corrections for good.
    EXPECT_EQ(w.state.correctionsEnabled, count == 1);
    EXPECT_EQ(w.ui.busyOn, 1);
    EXPECT_FALSE(w.ui.busy);
  }
}

// In the full chart "Background contribution" (series 4) and "Ka2 stripped data" (series 5)
// lie side by side; their colours are not two shades of blue but differ by at least half the
// scale in some channel.
TEST(GraphState, BackgroundContributionAndKa2StrippedAreToldApart) {
  const Rgb background = seriesColour(4), kalpha2 = seriesColour(5);
  EXPECT_GE(
      std::max({std::abs(background.red - kalpha2.red), std::abs(background.green - kalpha2.green),
                std::abs(background.blue - kalpha2.blue)}),
      128);
}

TEST(GraphState, FailedHandOverShowsItsMessageAndGoesOn) {
  Window w;
  w.chart.refuseY = w.chart.refuseX = true;
  w.ui.answerMessage("An error occured in the DLL transfer routine (Ydata array)...", Answer::Ok)
      .answerMessage("An error occured in the DLL transfer routine (Xdata array)...", Answer::Ok);
  // Opening may have redrawn already, so the count is compared with its value before the refresh.
  const int before = w.chart.redraws;
  w.refresh();
  EXPECT_EQ(w.chart.redraws, before + 1);
  EXPECT_TRUE(w.ui.finished());
}

TEST(GraphState, MarkersOfFoundAndSimulatedPeaks) {
  Window w;
  w.state.peaks.append(5.05f, 300);
  w.state.peaks.append(5.12f, 200);
  // Three indices, then position and height. The negative index checks how the label is put
  // together.
  w.session.simulatedPeaks = {{2, 0, -1, 5.1f, 150}, {1, -1, 2, 5.15f, 120}};
  w.refresh();
  // Nothing found yet and nothing sent: every marker parked.
  ASSERT_EQ(w.chart.markers.size(), 4u);
  for (const auto& m : w.chart.markers) EXPECT_TRUE(m.parked());
  EXPECT_EQ(w.chart.markers[0].type, kExperimentalMarker);
  EXPECT_EQ(w.chart.markers[0].colour, (Rgb{0, 0, 255}));
  EXPECT_EQ(w.chart.markers[2].type, kSimulatedMarker);
  EXPECT_EQ(w.chart.markers[2].colour, (Rgb{255, 0, 0}));

  // Found peaks appear once this flag is set, as their display option is on from the start.
  // Simulated ones get both their ready flag and their option here.
  w.state.peaksFound = true;
  w.session.simulatedReady = true;
  w.state.showSimulatedPeaks = true;
  w.refresh();
  EXPECT_FLOAT_EQ(w.chart.markers[1].x, 5.12f);
  EXPECT_FLOAT_EQ(w.chart.markers[1].y, 200);
  EXPECT_EQ(w.chart.markers[1].text, "");
  EXPECT_FLOAT_EQ(w.chart.markers[2].x, 5.1f);
  // The indices are joined without separators, so 2, 0, -1 becomes "20-1".
  EXPECT_EQ(w.chart.markers[2].text, "20-1");
  EXPECT_EQ(w.chart.markers[3].text, "1-12");

  w.state.showExperimentalPeaks = false;
  w.state.showSimulatedPeaks = false;
  w.refresh();
  // Hidden markers stay in the list and are parked, so the numbering does not change.
  for (const auto& m : w.chart.markers) EXPECT_TRUE(m.parked());
  EXPECT_EQ(w.chart.markers[2].text, "");
}

TEST(GraphState, ClosingReplacesTheRawDataWithTheActiveSeries) {
  for (Answer answer : {Answer::Yes, Answer::No}) {
    Window w;
    // 7.5 is exact in single precision, so the value written back can be compared without a
    // tolerance.
    for (long i = 1; i <= 10; ++i) w.state.seriesTable(i, kSmoothedColumn) = 7.5f;
    w.state.enableSubset(Subset::Smoothed);
    w.state.chooseSubset(Subset::Smoothed);
    w.ui.answerMessage("Replace raw data with: Smoothed data ?", answer);
    closeGraph(w.state, w.session, w.ui);
    EXPECT_TRUE(w.ui.finished());
    EXPECT_EQ(w.ui.messages.at(0).title, "Difral 2.0");
    EXPECT_EQ(w.ui.messages.at(0).buttons, Buttons::YesNo);
    // With No, point 4 keeps its original 100 + 4 = 104.
    EXPECT_EQ(w.session.pattern.yData[4], answer == Answer::Yes ? 7.5 : 104.0);
    EXPECT_EQ(w.session.pattern.xData[4], 5.06);  // X is never touched here
  }
}

TEST(GraphState, ClosingKeepsTheRawChangesAndTheRange) {
  Window w;
  w.state.rawChanged = true;
  // Raises point 1 from 101 to 102 in the table; the pattern gets it on closing.
  for (long i = 1; i <= 10; ++i) w.state.seriesTable(i, kRawColumn) += 1;
  w.ui.answerMessage("Keep the changes in the raw data ? ", Answer::Yes);
  closeGraph(w.state, w.session, w.ui);
  const Pattern& p = w.session.pattern;
  EXPECT_EQ(p.yData[1], 102);
  EXPECT_EQ(p.xStart, 5);
  EXPECT_EQ(p.xStep, 0.02);        // from the single-precision difference, rounded to 3 decimals
  EXPECT_DOUBLE_EQ(p.xEnd, 5.18);  // the angle of the last point
  EXPECT_TRUE(p.haveX);
  // Cleared on closing, so the same changes are not asked about twice.
  EXPECT_FALSE(w.state.rawChanged);
}

TEST(GraphState, ClosingAsksNothingWithoutChanges) {
  Window w;
  closeGraph(w.state, w.session, w.ui);
  EXPECT_TRUE(w.ui.messages.empty());
  Window no;
  no.state.rawChanged = true;
  no.state.seriesTable(1, kRawColumn) = 0;
  no.ui.answerMessage("Keep the changes in the raw data ? ", Answer::No);
  closeGraph(no.state, no.session, no.ui);
  // The table holds 0, but after No the pattern keeps 101.
  EXPECT_EQ(no.session.pattern.yData[1], 101);
}

TEST(GraphState, DisabledSubsetCannotBeChosen) {
  Window w;
  // Choosing a disabled subset is ignored, and the raw data stay active.
  w.state.chooseSubset(Subset::Kalpha2Stripped);
  EXPECT_EQ(w.state.activeSubset, Subset::Raw);
  w.state.enableSubset(Subset::Kalpha2Stripped);
  w.state.chooseSubset(Subset::Kalpha2Stripped);
  // The active subset decides which column the next processing step reads.
  EXPECT_EQ(w.state.sourceColumn(), kKalpha2Column);
}

}  // namespace
}  // namespace difral
