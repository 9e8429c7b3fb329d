#include "graph/background.h"

#include <gtest/gtest.h>

#include <cmath>

namespace difral {
namespace {

SeriesTable tableOf(long n, float value) {
  SeriesTable t;
  t.resize(n);
  for (long i = 1; i <= n; ++i) t(i, kRawColumn) = value;
  return t;
}

TEST(AutomaticBackground, FlatSeriesGivesZeroOnTheInterpolatedPoints) {
  SeriesTable t = tableOf(200, 50);
  automaticBackground(t, kRawColumn, {20, 0.3f, 25});
  // Samples at 2, 22, .., 182: the interpolation covers points 2..181.
  for (long i = 2; i <= 181; ++i) {
    EXPECT_FLOAT_EQ(t(i, kBackgroundColumn), 50) << i;
    EXPECT_FLOAT_EQ(t(i, kStrippedColumn), 0) << i;
  }
}

TEST(AutomaticBackground, WhichPointsGetWhatOnAThousandPoints) {
  const long n = 1000;
  SeriesTable t;
  t.resize(n);
  for (long i = 1; i <= n; ++i) t(i, kRawColumn) = static_cast<float>(i);  // a ramp: no clipping
  automaticBackground(t, kRawColumn, {20, 0.3f, 1});
  // Samples stand at points 2, 22, .., 982 (50 samples); between them the line through them.
  for (long i = 2; i <= 981; ++i) {
    EXPECT_NEAR(t(i, kBackgroundColumn), static_cast<float>(i), 1e-3) << i;
    EXPECT_NEAR(t(i, kStrippedColumn), 0, 1e-3) << i;
  }
  // Point 1 and 982..1000 keep the source as background and get no stripped value.
  EXPECT_EQ(t(1, kBackgroundColumn), 1);
  EXPECT_EQ(t(1, kStrippedColumn), 0);
  for (long i = 982; i <= n; ++i) {
    EXPECT_EQ(t(i, kBackgroundColumn), static_cast<float>(i)) << i;
    EXPECT_EQ(t(i, kStrippedColumn), 0) << i;
  }
}

TEST(AutomaticBackground, ANarrowPeakIsClippedInTheFirstPass) {
  // Samples 1..6 (index 0 unused); sample 4 stands 9 above its neighbours.
  struct Case {
    float peak, allowance;
    bool clipped;
  } cases[] = {{10, 0.3f, true}, {1.2f, 0.3f, false}, {10, 6.0f, true}, {10, 7.0f, false}};
  for (const auto& c : cases) {
    std::vector<float> samples = {0, 1, 1, 1, c.peak, 1, 1};
    std::vector<float> allowance(samples.size() + 1, c.allowance);
    clipSamples(samples, allowance, 1);
    const float mean = (1 + c.peak + 1) * 0.33333334f;
    EXPECT_EQ(samples[4], c.clipped ? mean : c.peak) << c.peak << " " << c.allowance;
    EXPECT_EQ(allowance[4], c.clipped ? 0.0f : c.allowance);
  }
}

TEST(AutomaticBackground, ClippedSamplesAreClippedAgainAndTheEndsNever) {
  std::vector<float> samples = {0, 30, 1, 1, 10, 1, 40};
  std::vector<float> allowance(samples.size() + 1, 0.3f);
  clipSamples(samples, allowance, 10);
  EXPECT_EQ(samples[1], 30);  // samples 1, 2 and m never change
  EXPECT_EQ(samples[2], 1);
  EXPECT_EQ(samples[6], 40);
  EXPECT_LT(samples[4], 4);  // clipped pass after pass towards its neighbours
}

TEST(AutomaticBackground, SourceShorterThanTheIntervalIsRefused) {
  SeriesTable t = tableOf(10, 1);
  EXPECT_THROW(automaticBackground(t, kRawColumn, {20, 0.3f, 25}), std::invalid_argument);
}

TEST(PolynomialBackground, FitThroughPickedPointsEvaluatedAtEveryAbscissa) {
  // Picked points on 1 + 2x + 3x^2; the background follows it at every abscissa.
  const std::vector<double> px = {1, 2, 3, 5}, py = {6, 17, 34, 86};
  const BackgroundPolynomial fit = fitBackground(2, px, py);
  ASSERT_FALSE(fit.failed);
  SeriesTable t = tableOf(3, 100);
  t(2, kStrippedColumn) = 40;  // in place on the stripped column
  const std::vector<float> x = {0, 1, 2, 4};
  polynomialBackground(t, x, kStrippedColumn, fit);
  EXPECT_NEAR(t(1, kBackgroundColumn), 6, 1e-4);
  EXPECT_NEAR(t(2, kBackgroundColumn), 17, 1e-4);
  EXPECT_NEAR(t(3, kBackgroundColumn), 57, 1e-4);
  EXPECT_NEAR(t(2, kStrippedColumn), 23, 1e-4);
}

TEST(PolynomialBackground, HighDegreeAtHighAnglesStaysAccurate) {
  // Ten points between 20 and 120 degrees on a smooth curve, degree 9.
  std::vector<double> px, py;
  auto curve = [](double x) { return 200 + 30 * std::sin(x / 25); };
  for (int i = 0; i < 10; ++i) {
    px.push_back(20 + 11.1 * i);
    py.push_back(curve(px.back()));
  }
  const BackgroundPolynomial fit = fitBackground(9, px, py);
  ASSERT_FALSE(fit.failed);
  SeriesTable t = tableOf(10, 0);
  std::vector<float> x(11, 0);
  for (int i = 0; i < 10; ++i) x[i + 1] = static_cast<float>(px[i]);
  polynomialBackground(t, x, kRawColumn, fit);
  for (long i = 1; i <= 10; ++i) EXPECT_NEAR(t(i, kBackgroundColumn), py[i - 1], 1e-2) << i;
}

TEST(PolynomialBackground, RepeatedPointsCannotCarryTheDegree) {
  const std::vector<double> px = {30, 30, 30}, py = {5, 5, 5};
  EXPECT_TRUE(fitBackground(1, px, py).failed);
}

}  // namespace
}  // namespace difral
