#include "graph/kalpha2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/angles.h"
#include "support/scripted_ui.h"

namespace difral {
namespace {

TEST(Kalpha2, TubeChosenByTheFirstTwoLetters) {
  struct Case {
    const char* answer;
    double kalpha1;
  } cases[] = {{"Cu", 1.54056}, {"cu", 1.54056}, {"copper", 1.78896}, {"CO", 1.78896},
               {"cr", 2.2897},  {"Mo", 0.7093},  {"ag", 0.5594},      {"Fe ", 1.93604}};
  for (const auto& c : cases) {
    const auto lines = tubeLines(c.answer);
    ASSERT_TRUE(lines) << c.answer;
    EXPECT_EQ(lines->kalpha1, c.kalpha1) << c.answer;
  }
  for (const char* refused : {"", "C", "Ni", " Cu"}) EXPECT_FALSE(tubeLines(refused)) << refused;
  EXPECT_EQ(tubeLines("Cu")->kalpha2, 1.54439);
}

TEST(Kalpha2, AngleOfTheTwinLine) {
  testing::ScriptedUi ui;
  const double d = 1.54056 / (2 * std::sin(15.0 / kDegreesPerRadian));
  const double expected = 2 * kDegreesPerRadian * std::asin(1.54439 / 2 / d);
  EXPECT_NEAR(*ka2angle(1.54056, 1.54439, 30, ui), expected, 1e-12);
  EXPECT_FALSE(ka2angle(1.54056, 1.54439, 0, ui));
  // Past the arcsine's range: reported, and the angle reads as 0.
  EXPECT_EQ(*ka2angle(1.54056, 1.6, 179.9, ui), 0);
  EXPECT_EQ(ui.lines(), std::vector<std::string>{"Fatal error in ASN function."});
}

// Points around 60 degrees with a step close to the K-alpha-2 offset of copper there, so that
// each point's twin falls on the next point.
struct Strip {
  long n = 30;
  std::vector<float> x;
  SeriesTable table;
  explicit Strip(const std::vector<std::pair<long, float>>& heights) {
    x.assign(static_cast<std::size_t>(n + 1), 0);
    table.resize(n);
    for (long i = 1; i <= n; ++i) x[i] = 59.0f + 0.16f * static_cast<float>(i - 1);
    for (auto [i, h] : heights) table(i, kRawColumn) = h;
  }
  void run(double ratio = 0.5, int shift = 0) {
    testing::ScriptedUi ui;
    ASSERT_TRUE(stripKalpha2(table, x, kRawColumn, {*tubeLines("Cu"), ratio, shift},
                             static_cast<double>(x[2]) - x[1], ui));
  }
};

TEST(Kalpha2, TwinOnTheNextPointAtSixtyDegrees) {
  Strip s({});
  testing::ScriptedUi ui;
  for (long i : {1L, 15L, 28L}) {
    const double twin = *ka2angle(1.54056, 1.54439, s.x[i], ui);
    EXPECT_EQ(std::trunc((twin - s.x[i]) / (s.x[2] - s.x[1]) + 0.5), 1) << i;
  }
}

TEST(Kalpha2, RachingerReducesOrBridgesTheTarget) {
  // 100 with 80 on its twin: the twin keeps 80 - 0.5 * 100.
  Strip reduced({{10, 100}, {11, 80}});
  reduced.run();
  EXPECT_FLOAT_EQ(reduced.table(11, kKalpha2Column), 30);
  EXPECT_FLOAT_EQ(reduced.table(11, kKalpha2RemovedColumn), 50);
  EXPECT_FLOAT_EQ(reduced.table(10, kKalpha2Column), 100);
  // 100 with 40: the twin would lose more than half, so it is bridged from its neighbours.
  Strip bridged({{10, 100}, {11, 40}});
  bridged.run();
  EXPECT_FLOAT_EQ(bridged.table(11, kKalpha2Column), 50);
  EXPECT_FLOAT_EQ(bridged.table(11, kKalpha2RemovedColumn), -10);
}

TEST(Kalpha2, ShiftTakesTheIntensityFromEarlierPoints) {
  // With shift 2 the twin of point 11 (point 12) loses half of point 9, not of point 11.
  Strip s({{9, 60}, {11, 100}, {12, 80}});
  s.run(0.5, 2);
  EXPECT_FLOAT_EQ(s.table(12, kKalpha2Column), 50);
  EXPECT_FLOAT_EQ(s.table(11, kKalpha2Column), 100);
}

TEST(Kalpha2, OffsetBelowHalfAStepDividesEveryPoint) {
  // At 10 degrees the twin lies 0.025 degrees away: less than half of a 0.1 step.
  const long n = 20;
  std::vector<float> x(n + 1, 0);
  SeriesTable t;
  t.resize(n);
  for (long i = 1; i <= n; ++i) {
    x[i] = 10.0f + 0.1f * static_cast<float>(i - 1);
    t(i, kRawColumn) = 30;
  }
  testing::ScriptedUi ui;
  ASSERT_TRUE(stripKalpha2(t, x, kRawColumn, {*tubeLines("Cu"), 0.5, 0}, 0.1, ui));
  // The walk ends at the point whose twin lies past the last point but one.
  for (long i = 1; i <= n - 2; ++i) EXPECT_FLOAT_EQ(t(i, kKalpha2Column), 20) << i;
  EXPECT_FLOAT_EQ(t(n - 1, kKalpha2Column), 30);
  EXPECT_FLOAT_EQ(t(n, kKalpha2Column), 30);
  EXPECT_FLOAT_EQ(t(5, kKalpha2RemovedColumn), 10);
}

TEST(Kalpha2, NoLimitOnTheBridgedPoints) {
  // A long series of zeros bridges nearly every point; more than 5000 of them.
  const long n = 7000;
  std::vector<float> x(n + 1, 0);
  SeriesTable t;
  t.resize(n);
  for (long i = 1; i <= n; ++i) x[i] = 40.0f + 0.01f * static_cast<float>(i - 1);
  testing::ScriptedUi ui;
  EXPECT_TRUE(stripKalpha2(t, x, kRawColumn, {*tubeLines("Cu"), 0.5, 0}, 0.01, ui));
}

}  // namespace
}  // namespace difral
