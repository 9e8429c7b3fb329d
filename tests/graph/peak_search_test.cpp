#include "graph/peak_search.h"

#include <gtest/gtest.h>

#include <cmath>

namespace difral {
namespace {

struct Pattern1 {
  long n;
  std::vector<float> x, y;
  Pattern1(long points, float start, float step) : n(points) {
    x.assign(static_cast<std::size_t>(n + 1), 0);
    y.assign(x.size(), 0);
    for (long i = 1; i <= n; ++i) x[i] = start + step * static_cast<float>(i - 1);
  }
  void line(float a, float b) {
    for (long i = 1; i <= n; ++i) y[i] += a + b * x[i];
  }
  void peak(float centre, float height, float sigma) {
    for (long i = 1; i <= n; ++i) {
      const double d = (x[i] - centre) / sigma;
      y[i] += static_cast<float>(height * std::exp(-0.5 * d * d));
    }
  }
  PeakSearchResult search(float height = 2, float distance = 0.2f) const {
    return findPeaks(x, y, n, {height, distance});
  }
};

TEST(PeakSearch, FractionIsFormedInDoubleAndStoredInSingle) {
  // Multiplying in single precision instead gives the neighbouring float for all three.
  const struct {
    float percent;
    float fraction;
  } cases[] = {{2.0f, 0x1.ce076p-6f}, {0.03f, 0x1.bb8c32p-12f}, {0.11f, 0x1.9695d8p-10f}};
  for (const auto& c : cases) EXPECT_EQ(peakFraction(c.percent), c.fraction) << c.percent;
}

TEST(PeakSearch, StraightLineHasNoPeaks) {
  // Values exact in single precision, so the derivative is exactly 0.
  Pattern1 p(300, 10, 0.25f);
  p.line(100, 2);
  const auto r = p.search();
  EXPECT_EQ(r.outcome, PeakSearchOutcome::NoPeaks);
  EXPECT_TRUE(r.candidates.empty());
}

TEST(PeakSearch, FindsEveryPeakIncludingTheLastOne) {
  Pattern1 p(2000, 20, 0.01f);
  p.line(50, 0);
  p.peak(25.0f, 1000, 0.05f);
  p.peak(31.3f, 400, 0.05f);
  p.peak(38.6f, 700, 0.05f);  // the highest angle: kept
  const auto r = p.search();
  ASSERT_EQ(r.outcome, PeakSearchOutcome::Found);
  ASSERT_EQ(r.peaks.size(), 3u);
  const float centres[] = {25.0f, 31.3f, 38.6f}, heights[] = {1050, 450, 750};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(r.peaks.positions[k], centres[k], 0.006) << k;
    // Marker height: the intensity at the dip plus 2.5 % of the largest intensity.
    EXPECT_NEAR(r.peaks.heights[k], heights[k] + 0.025 * 1050, 2) << k;
  }
}

TEST(PeakSearch, HeightThresholdDropsSmallPeaks) {
  Pattern1 p(1000, 20, 0.01f);
  p.peak(23.0f, 1000, 0.05f);
  p.peak(26.0f, 10, 0.05f);  // 1 % of the largest
  EXPECT_EQ(p.search(0.3f).peaks.size(), 2u);
  EXPECT_EQ(p.search(5).peaks.size(), 1u);
}

TEST(PeakSearch, PeaksCloserThanTheMinimumDistanceKeepTheHigher) {
  Pattern1 p(600, 28, 0.005f);
  p.peak(29.0f, 1000, 0.012f);
  p.peak(29.1f, 600, 0.012f);
  const auto apart = p.search(2, 0.05f);
  ASSERT_EQ(apart.peaks.size(), 2u);
  const auto merged = p.search(2, 0.2f);
  ASSERT_EQ(merged.peaks.size(), 1u);
  EXPECT_NEAR(merged.peaks.positions[0], 29.0f, 0.005);
}

TEST(PeakSearch, MergingRules) {
  struct Case {
    std::vector<float> positions, heights;
    float distance;
    std::vector<float> kept;
  } cases[] = {
      {{10, 10.1f}, {100, 50}, 0.2f, {10}},  // the lower one goes
      {{10, 10.1f}, {50, 100}, 0.2f, {10.1f}},
      {{10, 10.1f}, {70, 70}, 0.2f, {10.1f}},  // a tie removes the first
      {{10, 10.3f}, {70, 80}, 0.2f, {10, 10.3f}},
      // 10.1 goes first; its neighbours 10 and 10.2 are then not compared with each other.
      {{10, 10.1f, 10.2f}, {50, 40, 60}, 0.15f, {10, 10.2f}},
      {{10, 10.1f, 10.2f}, {50, 60, 70}, 0.15f, {10.2f}},  // 10 goes, then 10.1
  };
  for (const auto& c : cases) {
    PeakList list;
    for (std::size_t i = 0; i < c.positions.size(); ++i) list.append(c.positions[i], c.heights[i]);
    mergeClosePeaks(list, c.distance);
    EXPECT_EQ(list.positions, c.kept) << c.positions.size() << " " << c.heights[0];
  }
}

TEST(PeakSearch, TooManyDipsStopTheSearch) {
  // A saw tooth of 2000 teeth.
  Pattern1 p(16010, 5, 0.005f);
  for (long i = 1; i <= p.n; ++i) p.y[i] = (i % 8 == 0) ? 1000.0f : 10.0f;
  EXPECT_EQ(p.search().outcome, PeakSearchOutcome::TooManyPeaks);
}

TEST(PeakSearch, SecondDerivativeOfAParabolaIsItsCurvature) {
  std::vector<double> y(61, 0);
  for (long i = 1; i <= 60; ++i) y[i] = 3.0 * i * i;
  const auto d2 = smoothedSecondDerivative(y, 60);
  // 5, 0, -3, -4, -3, 0, 5 over 42 gives y'' = 6 for a parabola; the in-place smoothing keeps
  // it once the pull of the zero rows at the start has died away.
  EXPECT_NEAR(d2[40], 6, 1e-6);
  EXPECT_EQ(d2[3], 0);
  EXPECT_EQ(d2[57], 0);
}

}  // namespace
}  // namespace difral
