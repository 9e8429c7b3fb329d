/*
 * Runs the commands of the graph window against scripted answers and a recording chart, then
 * checks the state, the prompts and the report lines. The fixture opens a graph on a synthetic
 * pattern, and a command reaches session, user interface, chart and state through one context. A
 * test queues the answers before it calls the command, in the order in which the questions come.
 * Explanations shown on first use are either answered or marked as seen through the session
 * beforehand. Tests that freeze the clock release it at their end, because the setting outlives
 * the fixture.
 */
#include "graph/graph_commands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/session.h"
#include "graph/fake_chart.h"
#include "graph/graph_state.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral {
namespace {

using testing::FakeChart;
using testing::ScriptedUi;

// A window on a pattern of n points from 20 degrees in steps of 0.02 with a peak at 22.
struct Window {
  Session session;
  FakeChart chart;
  ScriptedUi ui;
  GraphState state;
  // Declared last because members are initialised in declaration order and the context is built
  // from the four above. Commands change those same objects, which is why tests can inspect them
  // directly afterwards.
  GraphContext ctx{session, ui, chart, state};
  explicit Window(long n = 300) {
    Pattern& p = session.pattern;
    p.allocate(n, true, true, false);
    for (long i = 1; i <= n; ++i) {
      // Points count from 1, so point 101 lies at 20 + 0.02 * 100 = 22, the peak top, and point
      // 300 at 25.98.
      p.xData[i] = 20 + 0.02 * static_cast<double>(i - 1);
      const double d = (p.xData[i] - 22) / 0.05;
      // A Gaussian of width 0.05 on a flat 50: 1050 at the top, about 973 one step beside it, and
      // practically 50 from half a degree away. Tests use these flat parts as known background.
      p.yData[i] = 50 + 1000 * std::exp(-0.5 * d * d);
    }
    p.haveX = p.haveData = true;
    openGraph(state, p, chart);
  }
};

TEST(SmoothCommands, AdjacentAveragingAsksTheHalfWidth) {
  Window w;
  w.ui.answerInput(
      "How many points <on each side> to be used for averaging (1-9)? \r\n<warning: too many will "
      "flat out the peaks>",
      "2");
  adjacentAveragingCommand(w.ctx);
  EXPECT_EQ(w.ui.prompts.at(0).title, "Difral-Smooth adjacent");
  EXPECT_EQ(w.ui.prompts.at(0).defaultText, "1");
  EXPECT_TRUE(w.state.smoothedReady);
  EXPECT_TRUE(w.state.subsetEnabled[1]);
  EXPECT_EQ(w.state.activeSubset, Subset::Raw);  // enabled, not chosen
  // Raw data, smoothed data and the part removed by smoothing make three series. With more than
  // one series on the chart the corrections are switched off.
  EXPECT_EQ(w.chart.seriesCount, 3);
  EXPECT_FALSE(w.state.correctionsEnabled);
}

TEST(SmoothCommands, RefusedAnswers) {
  const std::string adjacent =
      "How many points <on each side> to be used for averaging (1-9)? \r\n<warning: too many will "
      "flat out the peaks>";
  // The limits 1 and 9 are inclusive, so 0 and 10 are the nearest refused whole numbers.
  for (const char* answer : {"0", "10", "-3"}) {
    Window w;
    w.ui.answerInput(adjacent, answer)
        .answerMessage("Accepted values: 1 to 9. Try again...", Answer::Ok);
    adjacentAveragingCommand(w.ctx);
    EXPECT_TRUE(w.ui.finished()) << answer;
    EXPECT_FALSE(w.state.smoothedReady);
  }
  Window silent;
  // Text that is no number ends the command without a message, unlike a number out of range.
  silent.ui.answerInput(adjacent, "two");
  adjacentAveragingCommand(silent.ctx);
  EXPECT_TRUE(silent.ui.messages.empty());

  Window mw;
  // Marks the explanation as already seen, so the command goes straight to its first question.
  mw.session.firstUse("smooth-moving-window");
  // n = 1 gives a window of 2 * 1 + 1 = 3 points. Degree 5 lies within 1 to 6, but its six
  // coefficients cannot be fixed by three points, hence the separate refusal.
  mw.ui.answerInput("How many points to be used for smooth (n= 1 to 15) ?", "1")
      .answerInput("Input the polynomial degree to be used over 3 points (p=1 to 6)", "5")
      .answerMessage("Not enough points for this polynomial. Try again...", Answer::Ok);
  movingWindowCommand(mw.ctx);
  EXPECT_TRUE(mw.ui.finished());
  EXPECT_EQ(mw.ui.prompts.at(0).title, "Difral-Smooth ");
  EXPECT_FALSE(mw.state.smoothedReady);
}

TEST(SmoothCommands, MovingWindowExplanationComesBackAfterCancel) {
  Window w;
  const std::string title = "Difral 2.0 - smooth";
  auto explanation = [] {
    return std::string(
        "Warning :This routine does not work well on some datasets (it depends on the peaks "
        "width).\r\nSmooth the data applying a p-degree polynomial interpolation (p=1 to 6) over "
        "2*n+1 points. N points will be considered to both the left and the right of the point to "
        "be corrected. You have to choose N and P; take care in choosing these values to avoid "
        "'massaging' the data. \r\nDepending on how many data you have this procedure may be very "
        "slow.");
  };
  // Cancel ends the command before a question is asked and does not count as having seen the
  // explanation, so the next call shows it again.
  w.ui.answerMessage(explanation(), Answer::Cancel);
  movingWindowCommand(w.ctx);
  w.ui.answerMessage(explanation(), Answer::Ok)
      .answerInput("How many points to be used for smooth (n= 1 to 15) ?", "3")
      .answerInput("Input the polynomial degree to be used over 7 points (p=1 to 6)", "2");
  movingWindowCommand(w.ctx);
  // Index 0 is the cancelled explanation, index 1 the one answered with Ok.
  EXPECT_EQ(w.ui.messages.at(1).title, title);
  EXPECT_TRUE(w.state.smoothedReady);
  // Third time: no explanation.
  w.ui.answerInput("How many points to be used for smooth (n= 1 to 15) ?", "16")
      .answerMessage("Accepted values: 1 to 15. Try again...", Answer::Ok);
  // 16 is refused right after the first question; the degree is not asked any more.
  movingWindowCommand(w.ctx);
  EXPECT_TRUE(w.ui.finished());
}

TEST(SmoothCommands, SmoothingTheSmoothedDataAgain) {
  Window w;
  savitzkyGolayCommand(w.ctx);
  ASSERT_TRUE(w.state.smoothedReady);
  // Point 101 is the peak top, where smoothing lowers the value most visibly.
  const float once = w.state.seriesTable(101, kSmoothedColumn);
  // Choosing works here because the first smoothing has enabled this subset. From now on it is the
  // source of the next smoothing.
  w.state.chooseSubset(Subset::Smoothed);
  savitzkyGolayCommand(w.ctx);
  // The strict comparison matters: a second run that read the raw data again would give the same
  // value as the first and fail here.
  EXPECT_LT(w.state.seriesTable(101, kSmoothedColumn), once);  // the peak top flattens further
}

TEST(BackgroundCommands, AutomaticModeAsksItsThreeValues) {
  Window w;
  // Cancel on this explanation does not stop the command, in contrast to the moving window: the
  // three questions still follow.
  w.ui.answerMessage(
          "This procedure is based on the method of Sonneveld and Visser - TNO Delft, for more "
          "details\r\n You have to input the sampling interval (usually 20) and a broadening "
          "coefficient (usually 0.3).  These values should be changed to fit your data",
          Answer::Cancel)
      .answerInput("enter the sampling interval <5, 50>", "20")
      .answerInput("enter the curvature constant <0.1, 3>", "0.3")
      .answerInput("enter the number of iterations <1, 100>", "25");
  automaticBackgroundCommand(w.ctx);
  EXPECT_TRUE(w.ui.finished());
  EXPECT_EQ(w.ui.messages.at(0).title, "Difral 2.0 - background");
  EXPECT_TRUE(w.state.backgroundReady);
  EXPECT_TRUE(w.state.subsetEnabled[2]);
  // Far from the peak the background is the flat 50.
  EXPECT_NEAR(w.state.seriesTable(250, kBackgroundColumn), 50, 1e-3);
  // Out of range ends with the reason in the report; no number ends silently.
  struct Case {
    // A null pointer stands for a question that must not be reached, because the value before it
    // has already ended the command. The last field is the expected report line, null for a silent
    // end.
    const char *interval, *curvature, *iterations, *reason;
  } cases[] = {
      {"4", nullptr, nullptr, "The sampling interval should be from 5 to 50."},
      {"51", nullptr, nullptr, "The sampling interval should be from 5 to 50."},
      {"20", "5", nullptr, "The curvature constant should be from 0.1 to 3."},
      {"20", "0.3", "0", "The number of iterations should be from 1 to 100."},
      {"x", nullptr, nullptr, nullptr},
  };
  // A new window for each case keeps the ready flag and the report lines of one case out of the
  // next.
  for (const Case& c : cases) {
    Window again;
    again.session.firstUse("background-automatic");
    again.ui.answerInput("enter the sampling interval <5, 50>", c.interval);
    if (c.curvature) again.ui.answerInput("enter the curvature constant <0.1, 3>", c.curvature);
    if (c.iterations) again.ui.answerInput("enter the number of iterations <1, 100>", c.iterations);
    automaticBackgroundCommand(again.ctx);
    EXPECT_TRUE(again.ui.finished()) << c.interval;
    EXPECT_FALSE(again.state.backgroundReady);
    // These refusals are expected as report lines, with no message box to answer, whereas the
    // smoothing commands refuse through a message.
    EXPECT_EQ(again.ui.lines(),
              c.reason ? std::vector<std::string>{c.reason} : std::vector<std::string>{});
  }
}

const std::string kDegreePrompt =
    "Input the degree of the interpolation polynomial to be used (1-9)\r\nLater, you have to "
    "select the points on the graph (max. 100). At least n+1 points are required, where n is the "
    "polynomial degree.\r\nClick on <Done> when finished.";

TEST(BackgroundCommands, ManualModePicksPointsThroughTheCursor) {
  Window w;
  w.ui.answerInput(kDegreePrompt, "1");
  // Returns true when the degree was accepted and picking has begun; the caller goes on to set
  // points only then.
  ASSERT_TRUE(beginManualBackground(w.ctx));
  EXPECT_EQ(w.ui.prompts.at(0).title, "Difral 2.0 - Background");
  EXPECT_TRUE(w.state.selection.active);
  EXPECT_TRUE(w.chart.cursorOn);
  // The caption names the point to be set next, so it starts at 1 and moves on after each pick.
  EXPECT_EQ(setPointCaption(w.state), "Set point: 1 <ALT+S>");
  w.chart.cursor = 9;  // point 10
  setBackgroundPoint(w.ctx);
  EXPECT_EQ(setPointCaption(w.state), "Set point: 2 <ALT+S>");
  // The cursor counts from 0, so this is point 280 at 25.58 degrees. Like point 10 at 20.18 it
  // lies on the flat part, and degree 1 needs just these two points.
  w.chart.cursor = 279;
  setBackgroundPoint(w.ctx);
  finishManualBackground(w.ctx);
  EXPECT_FALSE(w.state.selection.active);
  EXPECT_FALSE(w.chart.cursorOn);
  EXPECT_TRUE(w.state.backgroundReady);
  EXPECT_NEAR(w.state.seriesTable(150, kBackgroundColumn), 50, 1e-2);
  // The line through both picks is a constant 50, so at the peak top 1050 - 50 = 1000 remains
  // after stripping.
  EXPECT_NEAR(w.state.seriesTable(101, kStrippedColumn), 1000, 1e-1);
}

TEST(BackgroundCommands, ManualModeWithTooFewPointsOrABadDegree) {
  Window w;
  w.ui.answerInput(kDegreePrompt, "2");
  ASSERT_TRUE(beginManualBackground(w.ctx));
  // The cursor still stands at 0, so this picks point 1. With the next pick there are two points,
  // one fewer than the three that degree 2 needs.
  setBackgroundPoint(w.ctx);
  w.chart.cursor = 5;
  setBackgroundPoint(w.ctx);
  w.ui.answerMessage("not enough data points...try again", Answer::Ok);
  finishManualBackground(w.ctx);
  EXPECT_TRUE(w.ui.finished());
  // Too few points end the selection as well: the user has to begin again and cannot add the
  // missing ones.
  EXPECT_FALSE(w.state.selection.active);
  EXPECT_FALSE(w.state.backgroundReady);

  for (const char* degree : {"0", "10", "x"}) {
    Window bad;
    bad.ui.answerInput(kDegreePrompt, degree);
    EXPECT_FALSE(beginManualBackground(bad.ctx));
    EXPECT_FALSE(bad.state.selection.active);  // menus back at once
    EXPECT_FALSE(bad.chart.cursorOn);
  }
}

TEST(BackgroundCommands, TheHundredthPointEndsTheSelection) {
  Window w;
  w.ui.answerInput(kDegreePrompt, "3");
  ASSERT_TRUE(beginManualBackground(w.ctx));
  for (long q = 0; q < 100; ++q) {
    // Steps of 3 give 100 different points from 1 to 298, which just fit into the 300 points of
    // the window.
    w.chart.cursor = q * 3;
    setBackgroundPoint(w.ctx);
  }
  // No call to finishManualBackground comes before this: the hundredth pick itself closes the
  // selection and computes the background.
  EXPECT_FALSE(w.state.selection.active);
  EXPECT_TRUE(w.state.backgroundReady);
  // The picked abscissas stay in the state after the selection has ended.
  EXPECT_EQ(w.state.selection.x.size(), 100u);
}

const std::string kTubePrompt = "Input the tube you used (Cu, Cr, Mo, Fe, Co, Ag )";

TEST(Kalpha2Command, AsksTubeRatioAndShift) {
  Window w;
  w.ui.answerMessage(
          "This procedure uses the Rachinger method for Ka2 stripping.\r\nIt is <normal> if you "
          "see meaningless fluctuations in the resulting intensity curve, at the end of the peak. "
          "These are due to the errors in the measurement, see a textbook of X-ray powder "
          "diffraction on K-alpha-2 stripping. You can later apply brute force, i.e. smoothing.",
          Answer::Ok)
      .answerInput(kTubePrompt, "copper")
      .answerInput("Input the Ka2/Ka1 ratio :", "0.5")
      .answerInput("Input a shift constant (0-4):", "7");
  // The word "copper" is accepted like the symbol, and a shift of 7 passes too; the next test
  // shows -1 and 51 being refused.
  removeKalpha2Command(w.ctx);
  EXPECT_TRUE(w.ui.finished());
  EXPECT_TRUE(w.state.kalpha2Ready);
  EXPECT_TRUE(w.state.subsetEnabled[3]);
  // The fixture fills in the abscissas but no step, so 0.02 has to come from the distance between
  // the points.
  EXPECT_NEAR(w.session.pattern.xStep, 0.02, 1e-6);
}

TEST(Kalpha2Command, RefusedAnswers) {
  struct Case {
    const char *tube, *ratio, *shift, *message;
  } cases[] = {
      {"", nullptr, nullptr, nullptr},
      {"Ni", nullptr, nullptr, nullptr},
      {"Cu", "1", nullptr, "Wrong value..."},
      {"Cu", "abc", nullptr, "Wrong value..."},  // reads as 0
      {"Cu", "0.5", "51", "Incorrect value..."},
      {"Cu", "0.5", "-1", "Incorrect value..."},
      {"Cu", "0.5", "x", nullptr},
  };
  // Questions come in the order tube, ratio, shift, and the first bad answer ends the command. An
  // empty or unknown tube and a shift that is no number end it silently; the other cases show a
  // message.
  for (const auto& c : cases) {
    Window w;
    w.session.firstUse("kalpha2");
    w.ui.answerInput(kTubePrompt, c.tube);
    if (c.ratio) w.ui.answerInput("Input the Ka2/Ka1 ratio :", c.ratio);
    if (c.shift) w.ui.answerInput("Input a shift constant (0-4):", c.shift);
    if (c.message) w.ui.answerMessage(c.message, Answer::Ok);
    removeKalpha2Command(w.ctx);
    EXPECT_TRUE(w.ui.finished()) << c.tube;
    EXPECT_FALSE(w.state.kalpha2Ready);
    // The busy sign must be off again on the early ways out too, or the window would go on looking
    // occupied.
    EXPECT_EQ(w.ui.busy, false);
  }
}

const std::string kHeightPrompt =
    " Input the the minimum height for a peak to be considered (given in percent)";
const std::string kDistancePrompt = " Input the the minimum distance between peaks (2theta)";
// Begins with two spaces because it is appended directly to the time stamp in the report.
const std::string kTrap = "  - here is the error trap routine in mnuGraphPeaks.";

TEST(PeakCommands, FindPeaksFillsTheListAndEnablesTheExport) {
  Window w;
  w.ui.answerMessage(
          "If you use this function on noisy data or with high curvature background you will get "
          "too many peaks.  Smooth and/or remove the background before attempting a peak hunt (it "
          "is however rather sensitive to the data quality).\r\nThis routine uses the second "
          "derivative to determine the peak position. You need to input two parameters: minimum "
          "intensity in % and minimum width (in deg., 2theta)",
          Answer::Ok)
      .answerInput(kHeightPrompt, "2")
      .answerInput(kDistancePrompt, "0.2");
  findPeaksCommand(w.ctx);
  EXPECT_TRUE(w.ui.finished());
  EXPECT_EQ(w.ui.prompts.at(0).title, "Difral 2.0-peak hunt");
  // An assertion that stops the test, since the next line reads the first position and must not do
  // so on an empty list.
  ASSERT_EQ(w.state.peaks.size(), 1u);
  // The tolerance is half a step of 0.02, so the peak must be found at point 101 or closer to 22
  // than either neighbour.
  EXPECT_NEAR(w.state.peaks.positions[0], 22, 0.01);
  EXPECT_TRUE(w.state.peaksFound);
  EXPECT_TRUE(w.state.exportPeaksEnabled);
  // A marker that is not parked is placed on the chart, so the search has also refreshed the
  // markers.
  EXPECT_FALSE(w.chart.markers.at(0).parked());
  EXPECT_FALSE(w.ui.busy);
}

TEST(PeakCommands, SearchStopsWithItsMessageAndTheTrapLine) {
  // Freezing the clock makes the time stamp in the trap line predictable, so whole lines can be
  // compared.
  text::setNowForTests("2026-01-02 03:04:05");
  struct Case {
    const char *height, *distance, *message;
  } cases[] = {
      {"95", nullptr, "The threshold should be higher than 0.01 percent and smaller than 90%"},
      {"2", "6", "The minWidth should be higher than 0.01 and smaller than 5"},
      {"abc", nullptr, nullptr},
  };
  // 95 is above the 90 percent limit and ends the search before the distance is asked; 6 passes
  // the height question but exceeds the limit of 5. Text that is no number leaves the trap line
  // alone, without a reason.
  for (const auto& c : cases) {
    Window w;
    w.session.firstUse("find-peaks");
    w.ui.answerInput(kHeightPrompt, c.height);
    if (c.distance) w.ui.answerInput(kDistancePrompt, c.distance);
    if (c.message) w.ui.answerMessage(c.message, Answer::Ok);
    findPeaksCommand(w.ctx);
    EXPECT_TRUE(w.ui.finished()) << c.height;
    // The trap line, then the reason.
    std::vector<std::string> expected{"2026-01-02 03:04:05" + kTrap};
    if (c.message) expected.push_back(c.message);
    EXPECT_EQ(w.ui.lines(), expected);
    EXPECT_FALSE(w.state.peaksFound);
  }
  // A flat pattern: no peaks.
  Window flat;
  flat.session.firstUse("find-peaks");
  // Overwrites the raw column of the open graph, not the pattern in the session: the search works
  // on the graph's own table. Equal values have no curvature and so give no peak.
  for (long i = 1; i <= flat.state.points(); ++i) flat.state.seriesTable(i, kRawColumn) = 10;
  flat.ui.answerInput(kHeightPrompt, "2")
      .answerInput(kDistancePrompt, "0.2")
      .answerMessage("No peaks detected under these conditions...", Answer::Ok);
  findPeaksCommand(flat.ctx);
  EXPECT_TRUE(flat.ui.finished());
  EXPECT_EQ(flat.ui.lines(),
            (std::vector<std::string>{"2026-01-02 03:04:05" + kTrap,
                                      "No peaks detected under these conditions..."}));
  EXPECT_FALSE(flat.ui.busy);
  // Releases the clock, which is shared by the whole process; otherwise later tests would still
  // get the frozen time.
  text::setNowForTests(std::nullopt);
}

TEST(PeakCommands, AddAndRemovePeaksOnTheChart) {
  Window w;
  // The two peaks leave a gap, so that an insertion at 25 can be told from an append.
  w.state.peaks.append(24, 100);
  w.state.peaks.append(26, 100);
  chartDoubleClicked(w.ctx);  // "Add peaks " unchecked: nothing
  w.ui.answerMessage(
      "You can manually add peaks on the graph (if you already searched them automatically). When "
      "this menu is Checked, a double click on the graph adds a new peak. However, if you "
      "automatically search the peaks these values will be lost.",
      Answer::Ok);
  toggleAddPeaksCommand(w.ctx);
  ASSERT_TRUE(w.state.addPeaks);
  const std::string where = "Enter the 2theta value at which you want to insert the peak:";
  const std::string height = "Enter the Y position where you'd like to see the marker ";
  w.ui.answerMessage("Do you want to add a peak ?", Answer::Yes)
      .answerInput(where, "25")
      .answerInput(height, "300");
  // The order is confirmation, position, marker height. 25 goes between 24 and 26, which keeps the
  // list ascending.
  chartDoubleClicked(w.ctx);
  EXPECT_EQ(w.ui.prompts.back().title, "Difral 2.0 - Insert peak");
  EXPECT_EQ(w.state.peaks.positions, (std::vector<float>{24, 25, 26}));
  // Below the first peak: appended at the end. Outside the pattern: nothing.
  w.ui.answerMessage("Do you want to add a peak ?", Answer::Yes)
      .answerInput(where, "21")
      .answerInput(height, "50")
      .answerMessage("Do you want to add a peak ?", Answer::Yes)
      .answerInput(where, "40");
  // Takes the first three answers: confirmation, position 21 and height 50. The second double
  // click stops after position 40, beyond the last point at 25.98, so no height is asked.
  chartDoubleClicked(w.ctx);
  chartDoubleClicked(w.ctx);
  EXPECT_EQ(w.state.peaks.positions, (std::vector<float>{24, 25, 26, 21}));
  // A simulated marker (number past the list) asks nothing; a peak marker asks first.
  markerClicked(w.ctx, 5);
  w.ui.answerMessage("Do you want to remove this peak ?", Answer::Yes);
  // Marker numbers count from 1 in list order, so 2 means the peak at 25. With four peaks in the
  // list, the 5 above was already past its end.
  markerClicked(w.ctx, 2);
  EXPECT_EQ(w.state.peaks.positions, (std::vector<float>{24, 26, 21}));
  w.ui.answerMessage("Do you want to remove this peak ?", Answer::No);
  markerClicked(w.ctx, 1);
  // Answering No leaves the list as it was, still three peaks.
  EXPECT_EQ(w.state.peaks.size(), 3u);
  EXPECT_TRUE(w.ui.finished());
  // The explanation came once: switching back asks nothing.
  toggleAddPeaksCommand(w.ctx);
  EXPECT_FALSE(w.state.addPeaks);
}

TEST(PeakCommands, TextExport) {
  testing::TempDir dir;
  text::setNowForTests("2026-01-02 03:04:05");
  Window w;
  w.state.peaks.append(5.1234f, 1200.5f);
  w.state.peaks.append(25.5f, 150);
  w.ui.answerMessage("Do you want to export the peak intensity also ?", Answer::Yes)
      .answerFile(dir.file("peaks.txt"));
  exportPeaksTextCommand(w.ctx);
  // Positions take 8 characters with 4 decimals, intensities 12. A whole number keeps its decimal
  // point, so 150 is written as "150.", and lines end with a carriage return and a line feed.
  EXPECT_EQ(
      dir.read("peaks.txt"),
      "Difral 2.0 peaks 2026-01-02 03:04:05\r\n  5.1234      1200.5\r\n 25.5000        150.\r\n");
  w.ui.answerMessage("Do you want to export the peak intensity also ?", Answer::No)
      .answerFile(dir.file("plain.txt"));
  // Without intensities the second column is left out entirely, with no blanks after the position.
  exportPeaksTextCommand(w.ctx);
  EXPECT_EQ(dir.read("plain.txt"),
            "Difral 2.0 peaks 2026-01-02 03:04:05\r\n  5.1234\r\n 25.5000\r\n");
  // One peak: nothing happens.
  removePeak(w.state.peaks, 2);
  exportPeaksTextCommand(w.ctx);
  EXPECT_TRUE(w.ui.finished());
  text::setNowForTests(std::nullopt);
}

TEST(CorrectionCommands, RangesAndEffects) {
  struct Case {
    void (*command)(GraphContext&);
    const char *prompt, *answer, *refusal;
    // Expected values of point 1 after the command. It starts at 50 counts and 20 degrees, so a
    // refused or empty answer must leave exactly these.
    float y1, x1;
  } cases[] = {
      {intensityFactorCommand, "Multiply Y data with the value: ", "0", nullptr, 0, 20},
      {intensityFactorCommand, "Multiply Y data with the value: ", "-0.5",
       "Invalid value. Try again...", 50, 20},
      {addConstantCommand, "Add to Y the value: ", "1500", nullptr, 1550, 20},
      {addConstantCommand, "Add to Y the value: ", "1500.5",
       "Invalid value (accepted: -1500 to 1500). Try again...", 50, 20},
      {zeroCorrectionCommand, "Add to X the value: ", "0.1", nullptr, 50, 20.1f},
      {zeroCorrectionCommand, "Add to X the value: ", "-15.5",
       "Invalid value (accepted: -15 to 15). Try again...", 50, 20},
      {zeroCorrectionCommand, "Add to X the value: ", "", nullptr, 50, 20},
  };
  // The factor 0 is allowed while negative ones are refused. The limits of the other two commands
  // are inclusive: 1500 gives 50 + 1500 = 1550, but 1500.5 is turned down.
  for (const auto& c : cases) {
    Window w;
    // A found peak at 22 shows whether the zero correction also shifts the markers.
    w.state.peaks.append(22, 1000);
    w.state.peaksFound = true;
    w.ui.answerInput(c.prompt, c.answer);
    if (c.refusal) w.ui.answerMessage(c.refusal, Answer::Ok);
    c.command(w.ctx);
    EXPECT_TRUE(w.ui.finished()) << c.prompt << c.answer;
    EXPECT_NEAR(w.state.seriesTable(1, kRawColumn), c.y1, 1e-3) << c.prompt << c.answer;
    EXPECT_FLOAT_EQ(w.state.abscissaTable[1], c.x1) << c.prompt << c.answer;
    // An empty answer begins with the terminating zero and counts as not applied, just like a
    // refusal.
    const bool applied = !c.refusal && *c.answer;
    // The flag makes closeGraph ask later whether the changes should be kept, so it must stay
    // false when nothing was changed.
    EXPECT_EQ(w.state.rawChanged, applied);
    if (applied) {
      EXPECT_FLOAT_EQ(w.chart.x[0], c.x1);
      EXPECT_FLOAT_EQ(w.chart.markers.at(0).x, 22);  // peaks stay where they were
    }
  }
}

TEST(CorrectionCommands, DisabledOnceProcessed) {
  Window w;
  // Smoothing asks no question, so the empty prompt list below speaks for both commands.
  savitzkyGolayCommand(w.ctx);
  EXPECT_FALSE(w.state.correctionsEnabled);
  addConstantCommand(w.ctx);  // asks nothing
  EXPECT_TRUE(w.ui.prompts.empty());
}

TEST(PeakCommands, ShowSimulatedPeaksBeforeAnyListDrawsNothing) {
  Window w;
  // The option is remembered although there is nothing to draw, so it is already on when simulated
  // peaks arrive.
  toggleSimulatedPeaksCommand(w.ctx);
  EXPECT_TRUE(w.state.showSimulatedPeaks);
  EXPECT_TRUE(w.chart.markers.empty());
}

}  // namespace
}  // namespace difral
