#include "graph/smoothing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace difral {
namespace {

SeriesTable tableOf(const std::vector<float>& values, int column = kRawColumn) {
  SeriesTable t;
  t.resize(static_cast<long>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) {
    t(static_cast<long>(i + 1), kRawColumn) = values[i];
    t(static_cast<long>(i + 1), column) = values[i];
  }
  return t;
}

std::vector<float> abscissa(long n, float start = 10, float step = 0.02f) {
  std::vector<float> x(static_cast<std::size_t>(n + 1), 0);
  for (long i = 1; i <= n; ++i) x[i] = start + step * static_cast<float>(i - 1);
  return x;
}

std::vector<float> rows(const SeriesTable& t, int column) {
  return {t.column(column).begin() + 1, t.column(column).end()};
}

TEST(Smoothing, ConstantSeriesStaysConstantUnderAllThree) {
  const std::vector<float> flat(40, 123.5f);
  auto sg = tableOf(flat);
  savitzkyGolay(sg, kRawColumn);
  auto avg = tableOf(flat);
  adjacentAverage(avg, kRawColumn, 4);
  auto mw = tableOf(flat);
  ASSERT_EQ(movingWindow(mw, abscissa(40), kRawColumn, 3, 2), MovingWindowResult::Done);
  for (const SeriesTable* t : {&sg, &avg, &mw}) {
    for (long i = 1; i <= 40; ++i) {
      EXPECT_NEAR((*t)(i, kSmoothedColumn), 123.5f, 1e-3) << i;
      EXPECT_NEAR((*t)(i, kSmoothRemovedColumn), 0.0f, 1e-3) << i;
    }
  }
}

TEST(Smoothing, AdjacentAveragingOfOneToFive) {
  auto t = tableOf({1, 2, 3, 4, 5});
  adjacentAverage(t, kRawColumn, 1);
  EXPECT_EQ(rows(t, kSmoothedColumn), (std::vector<float>{1, 2, 3, 4, 5}));
  EXPECT_EQ(rows(t, kSmoothRemovedColumn), (std::vector<float>(5, 0)));
}

TEST(Smoothing, AdjacentAveragingKeepsTheEdgesAndAveragesTheInterior) {
  auto t = tableOf({0, 0, 9, 0, 0, 0, 6});
  adjacentAverage(t, kRawColumn, 1);
  EXPECT_EQ(rows(t, kSmoothedColumn), (std::vector<float>{0, 3, 3, 3, 0, 2, 6}));
  EXPECT_EQ(rows(t, kSmoothRemovedColumn), (std::vector<float>{0, -3, 6, -3, 0, -2, 0}));
  auto tooShort = tableOf({1, 2});
  EXPECT_THROW(adjacentAverage(tooShort, kRawColumn, 2), std::invalid_argument);
}

TEST(Smoothing, SmoothingTheSmoothedSeriesWorksInPlace) {
  auto t = tableOf({0, 0, 9, 0, 0, 0});
  adjacentAverage(t, kRawColumn, 1);  // 0 3 3 3 0 0
  adjacentAverage(t, kSmoothedColumn, 1);
  // Each point sees its left neighbour already averaged again.
  const std::vector<float> expected = {0, 2, 8.0f / 3, (8.0f / 3 + 3) / 3, ((8.0f / 3 + 3) / 3) / 3,
                                       0};
  const auto got = rows(t, kSmoothedColumn);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5) << i;
  // Removed by smoothing is always raw minus smoothed.
  EXPECT_NEAR(t(3, kSmoothRemovedColumn), 9 - 8.0f / 3, 1e-5);
}

TEST(Smoothing, SavitzkyGolayOnShortSeriesOnlyCopies) {
  for (int n : {9, 12, 15}) {
    std::vector<float> values;
    for (int i = 1; i <= n; ++i) values.push_back(static_cast<float>(i * i % 7));
    SeriesTable t = tableOf(values);
    savitzkyGolay(t, kRawColumn);
    EXPECT_EQ(rows(t, kSmoothedColumn), values) << n;
    EXPECT_EQ(rows(t, kSmoothRemovedColumn), std::vector<float>(values.size(), 0)) << n;
  }
  auto eight = tableOf(std::vector<float>(8, 1));
  EXPECT_THROW(savitzkyGolay(eight, kRawColumn), std::invalid_argument);
}

TEST(Smoothing, SavitzkyGolayKeepsAParabolaAndFlattensASpike) {
  std::vector<float> values;
  for (int i = 1; i <= 30; ++i) values.push_back(static_cast<float>(0.5 * i * i - 3 * i + 7));
  values[14] += 21;  // a spike at point 15
  SeriesTable t = tableOf(values);
  savitzkyGolay(t, kRawColumn);
  // The filter reproduces a quadratic exactly; the spike spreads with the weights /21.
  auto clean = [](int i) { return 0.5 * i * i - 3 * i + 7; };
  EXPECT_NEAR(t(10, kSmoothedColumn), clean(10), 1e-3);
  EXPECT_NEAR(t(15, kSmoothedColumn), clean(15) + 7, 1e-3);
  EXPECT_NEAR(t(14, kSmoothedColumn), clean(14) + 6, 1e-3);
  EXPECT_NEAR(t(12, kSmoothedColumn), clean(12) - 2, 1e-3);
  EXPECT_NEAR(t(15, kSmoothRemovedColumn), 14, 1e-3);
  // Rows 8..n-8 are filtered; column 3 is written only there.
  EXPECT_EQ(t(7, kSmoothRemovedColumn), 0);
  EXPECT_EQ(t(23, kSmoothRemovedColumn), 0);
}

TEST(Smoothing, MovingWindowFitsThePolynomialAndLeavesTheEnds) {
  const long n = 25;
  const auto x = abscissa(n, 20, 0.05f);
  std::vector<float> values;
  for (long i = 1; i <= n; ++i) values.push_back(2 * x[i] * x[i] - 3 * x[i] + 1 + (i % 2 ? 1 : -1));
  SeriesTable t = tableOf(values);
  ASSERT_EQ(movingWindow(t, x, kRawColumn, 2, 1), MovingWindowResult::Done);
  // Ends keep the copied values and get no column 3 value.
  for (long i : {1L, 2L, 23L, 25L}) {
    EXPECT_EQ(t(i, kSmoothedColumn), values[i - 1]) << i;
    EXPECT_EQ(t(i, kSmoothRemovedColumn), 0) << i;
  }
  // A line through five alternating points: the mean of the window's points at the
  // centre, for the quadratic part that is small over 0.2 degrees.
  double mean = 0;
  for (long i = 8; i <= 12; ++i) mean += values[i - 1];
  mean /= 5;
  EXPECT_NEAR(t(10, kSmoothedColumn), mean, 0.05);
  EXPECT_NEAR(t(10, kSmoothRemovedColumn), values[9] - t(10, kSmoothedColumn), 1e-4);
}

TEST(Smoothing, MovingWindowIsAccurateAtHighAnglesAndDegrees) {
  // A peak at 53 degrees: a degree-6 polynomial over 31 points follows it closely, where the
  // raw powers of 2 theta would leave nothing but rounding noise.
  const long n = 400;
  const auto x = abscissa(n, 50, 0.02f);
  std::vector<float> values;
  for (long i = 1; i <= n; ++i) {
    const double d = (x[i] - 53) / 0.3;
    values.push_back(static_cast<float>(100 + 1000 * std::exp(-0.5 * d * d)));
  }
  SeriesTable t = tableOf(values);
  ASSERT_EQ(movingWindow(t, x, kRawColumn, 15, 6), MovingWindowResult::Done);
  for (long i = 20; i <= 380; ++i) EXPECT_NEAR(t(i, kSmoothRemovedColumn), 0, 2) << i;
  // A fine step gives the same fit: the window is scaled, not just centred.
  const auto fine = abscissa(n, 50, 0.001f);
  SeriesTable f = tableOf(values);
  ASSERT_EQ(movingWindow(f, fine, kRawColumn, 15, 6), MovingWindowResult::Done);
  EXPECT_NEAR(f(200, kSmoothedColumn), t(200, kSmoothedColumn), 0.05);
}

TEST(Smoothing, MovingWindowStopsWhenAskedAndKeepsThePointsDone) {
  const long n = 20;
  SeriesTable t = tableOf(std::vector<float>(n, 5));
  t(8, kRawColumn) = 50;
  const auto result = movingWindow(t, abscissa(n), kRawColumn, 1, 1, [](long k) { return k < 6; });
  EXPECT_EQ(result, MovingWindowResult::Stopped);
  EXPECT_NEAR(t(5, kSmoothedColumn), 5, 1e-4);
  EXPECT_EQ(t(7, kSmoothedColumn), 0);  // never reached
}

}  // namespace
}  // namespace difral
