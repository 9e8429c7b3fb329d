/*
 * Checks that the process and peaks commands of the command line give the same numbers as the
 * window's commands on one pattern. The fixture writes a synthetic two-peak pattern to a temporary
 * file; run sends words through runCli, while window repeats the steps directly on a Session
 * holding the same rounded values. The tests then compare the written file or the printed list
 * with the graph state that window returns. Other cases pin the exit codes: kUsage for words that
 * cannot be taken as given, kFailed for a value or pattern refused while the command runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/session.h"
#include "cli/cli_commands.h"
#include "graph/graph_commands.h"
#include "graph/graph_state.h"
#include "graph/peak_search.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "text/clock.h"
#include "text/numbers.h"

namespace difral::cli {
namespace {

struct Process : ::testing::Test {
  Process() {
    std::string text;
    for (long i = 1; i <= kPoints; ++i) {
      const double x = 20 + 0.02 * static_cast<double>(i - 1);
      // Two Gaussians of sigma 0.06 stand on a level of 100 with a small ripple: 800 high at x =
      // 23, which is point 151 (20 + 0.02 * 150), and 400 high at 27.5, which is point 376.
      const double y = 100 + 800 * std::exp(-0.5 * std::pow((x - 23) / 0.06, 2)) +
                       400 * std::exp(-0.5 * std::pow((x - 27.5) / 0.06, 2)) +
                       7 * std::sin(i * 1.3);
      xs.push_back(x);
      ys.push_back(y);
      // The file gets two decimals while ys keeps full precision, so a comparison has to round ys
      // the same way: point 1 is 106.7449 in ys and 106.74 in the file.
      text += text::plainNumber(x) + " " + text::plainNumber(std::round(y * 100) / 100) + "\n";
    }
    in = dir.write("in.txt", text).string();
  }
  int run(std::vector<std::string> words) {
    // Emptied before each call, so a test that reads err after several runs sees the last run's
    // messages alone.
    out.str("");
    err.str("");
    return runCli(words, out, err);
  }
  // The intensities of an "X, Y - ascii" file, one per data line.
  std::vector<double> intensities(const std::string& name) {
    std::vector<double> values;
    std::istringstream lines(dir.read(name));
    std::string line;
    std::getline(lines, line);  // the header line
    while (std::getline(lines, line)) {
      const auto comma = line.find(',');
      if (comma != std::string::npos) values.push_back(text::leadingNumber(line.substr(comma + 1)));
    }
    return values;
  }
  // The same steps through the window's commands, on the pattern as the file holds it.
  GraphState window(const std::function<void(GraphContext&, testing::ScriptedUi&)>& steps) {
    Session session;
    session.pattern.allocate(kPoints, true, true, false);
    for (long i = 1; i <= kPoints; ++i) {
      // The pattern arrays count from 1 and the fixture's vectors from 0, hence the i - 1.
      session.pattern.xData[i] = xs[i - 1];
      session.pattern.yData[i] = std::round(ys[i - 1] * 100) / 100;
    }
    for (const char* key : {"background-automatic", "find-peaks"}) session.firstUse(key);
    GraphState state;
    NullChart chart;
    testing::ScriptedUi ui;
    openGraph(state, session.pattern, chart);
    GraphContext ctx{session, ui, chart, state};
    steps(ctx, ui);
    // The state is handed back by value because the session, chart and scripted answers behind ctx
    // end with this function; a step must not keep ctx.
    return state;
  }

  static constexpr long kPoints = 600;
  testing::TempDir dir;
  std::vector<double> xs, ys;
  std::string in;
  std::ostringstream out, err;
};

TEST_F(Process, StepsRunInOrderOnTheResultBefore) {
  const auto outFile = dir.file("out.txt").string();
  ASSERT_EQ(run({"process", in, "--smooth-sg", "--background", "20,0.3,25", "--to", "xy", outFile,
                 "--quiet"}),
            kOk)
      << err.str();
  const auto written = intensities("out.txt");
  ASSERT_EQ(written.size(), static_cast<std::size_t>(kPoints));
  const GraphState state = window([](GraphContext& ctx, testing::ScriptedUi& ui) {
    savitzkyGolayCommand(ctx);
    // Makes the smoothed series the input of the background step, which the command line does
    // through the order of its options.
    ctx.state.chooseSubset(Subset::Smoothed);
    ui.answerInput("enter the sampling interval <5, 50>", "20")
        .answerInput("enter the curvature constant <0.1, 3>", "0.3")
        .answerInput("enter the number of iterations <1, 100>", "25");
    automaticBackgroundCommand(ctx);
  });
  // Rows near both ends, on a flat stretch and at the two peak tops (151 and 376); seriesTable
  // counts rows from 1, written from 0.
  for (long i : {1L, 50L, 151L, 376L, 599L})
    EXPECT_NEAR(written[static_cast<std::size_t>(i - 1)], state.seriesTable(i, kStrippedColumn),
                1e-3)
        << i;
}

TEST_F(Process, RefusalsAndMisplacedCorrections) {
  const auto outFile = dir.file("out.txt").string();
  // 12 is a well-formed whole number, so the smoothing's range check refuses it with kFailed;
  // --add after a smoothing step, below, is a wrong order of words and gives kUsage.
  EXPECT_EQ(run({"process", in, "--smooth-avg", "12", "--to", "xy", outFile, "--quiet"}), kFailed);
  EXPECT_NE(err.str().find("Accepted values: 1 to 9. Try again..."), std::string::npos);
  EXPECT_EQ(run({"process", in, "--ka2", "Ni,0.5,0", "--to", "xy", outFile, "--quiet"}), kFailed);
  EXPECT_EQ(run({"process", in, "--smooth-sg", "--add", "5", "--to", "xy", outFile, "--quiet"}),
            kUsage);
  // Corrections before the processing: kept, with the zero correction's X.
  ASSERT_EQ(
      run({"process", in, "--add", "1500", "--zero", "0.5", "--to", "xy", outFile, "--quiet"}), kOk)
      << err.str();
  // Point 1 is 106.74 in the file, so 1606.74 is expected here, and its X of 20 becomes 20.500.
  EXPECT_NEAR(intensities("out.txt")[0], std::round(ys[0] * 100) / 100 + 1500, 1e-2);
  EXPECT_NE(dir.read("out.txt").find("20.500"), std::string::npos);
}

TEST_F(Process, PeaksPrintTheTextExport) {
  // The list carries the time, so the clock is fixed to the same text that peakListText gets
  // below.
  text::setNowForTests("2026-01-02 03:04:05");
  ASSERT_EQ(run({"peaks", in, "--height", "2", "--distance", "0.2", "--quiet"}), kOk) << err.str();
  const GraphState state = window([](GraphContext& ctx, testing::ScriptedUi& ui) {
    ui.answerInput(" Input the the minimum height for a peak to be considered (given in percent)",
                   "2")
        .answerInput(" Input the the minimum distance between peaks (2theta)", "0.2");
    findPeaksCommand(ctx);
  });
  std::string expected = peakListText(state.peaks, true, "2026-01-02 03:04:05");
  // The command's output is expected without carriage returns, so they are taken out of the export
  // text before the exact comparison.
  std::erase(expected, '\r');
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(state.peaks.size(), 2u);
  EXPECT_EQ(run({"peaks", in, "--height", "95", "--distance", "0.2", "--quiet"}), kFailed);
  EXPECT_NE(err.str().find("The threshold should be higher than 0.01 percent and smaller than 90%"),
            std::string::npos);
  text::setNowForTests(std::nullopt);
}

TEST_F(Process, AYOnlyPatternTakesItsRangeFromTheOptions) {
  std::string text;
  for (double y : ys) text += text::plainNumber(std::round(y * 100) / 100) + "\n";
  const std::string yOnly = dir.write("y.txt", text).string();
  const std::string written = (dir.path() / "y.xy").string();
  EXPECT_EQ(
      run({"process", "--quiet", "--from", "free-y", "--to", "xy", "--smooth-sg", yOnly, written}),
      kFailed);
  EXPECT_NE(err.str().find("the pattern has no X values: give --start and --step"),
            std::string::npos);
  ASSERT_EQ(run({"process", "--quiet", "--from", "free-y", "--to", "xy", "--start", "20", "--step",
                 "0.02", "--smooth-sg", yOnly, written}),
            kOk)
      << err.str();
  const GraphState state = window([](GraphContext& ctx, testing::ScriptedUi&) {
    savitzkyGolayCommand(ctx);
    ctx.state.chooseSubset(Subset::Smoothed);
  });
  const auto values = intensities("y.xy");
  ASSERT_EQ(values.size(), static_cast<std::size_t>(kPoints));
  // values[100] is point 101, at x = 20 + 100 * 0.02 = 22, hence index 101 in the column that
  // counts from 1.
  EXPECT_NEAR(values[100], state.seriesTable.column(kSmoothedColumn)[101], 0.001);
  EXPECT_EQ(run({"peaks", "--quiet", "--from", "free-y", "--start", "20", "--step", "x", "--height",
                 "2", "--distance", "0.2", yOnly}),
            kUsage);
}

}  // namespace
}  // namespace difral::cli
