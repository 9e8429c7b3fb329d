// The graph window's processing steps on a 100,000-point pattern, each against the baseline of
// copying the source column once (the least any step does).
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/ui.h"
#include "graph/background.h"
#include "graph/kalpha2.h"
#include "graph/peak_search.h"
#include "graph/smoothing.h"
#include "silent_ui.h"

namespace {

using namespace difral;

constexpr long kPoints = 100000;

using bench::SilentUi;

// 5 to 105 degrees in steps of 0.001 with a peak every degree on a curved background.
struct Fixture {
  SeriesTable table;
  std::vector<float> x;
  Fixture() {
    table.resize(kPoints);
    // Points count from 1, so x has one more element than there are points and x[0] stays 0.
    x.assign(kPoints + 1, 0);
    for (long i = 1; i <= kPoints; ++i) {
      x[i] = 5.0f + 0.001f * static_cast<float>(i - 1);
      // Distance from the middle of the degree, so the peaks stand at 5.5, 6.5 and so on: there
      // the exponential is 1 and adds 3000, and 0.1 away it is exp(-5) and adds about 20.
      const double frac = x[i] - std::floor(x[i]) - 0.5;
      // The last sine is a ripple of up to 10 with a period of about 15 points (12.9898 is 0.423
      // past two full turns), the same in every run.
      table(i, kRawColumn) =
          static_cast<float>(200 + 50 * std::sin(x[i] / 20) +
                             3000 * std::exp(-frac * frac / 0.002) + 10 * std::sin(i * 12.9898));
    }
  }
};

// One table for all the benchmarks here, built on the first call; what one of them writes to it
// stays there for those that follow.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_Baseline_CopyColumn(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    f.table.column(kSmoothedColumn) = f.table.column(kRawColumn);
    benchmark::DoNotOptimize(f.table.column(kSmoothedColumn).data());
  }
}
BENCHMARK(BM_Baseline_CopyColumn)->Unit(benchmark::kMillisecond);

void BM_SavitzkyGolay(benchmark::State& state) {
  for (auto _ : state) savitzkyGolay(fixture().table, kRawColumn);
}
BENCHMARK(BM_SavitzkyGolay)->Unit(benchmark::kMillisecond);

void BM_AdjacentAverage9(benchmark::State& state) {
  for (auto _ : state) adjacentAverage(fixture().table, kRawColumn, 9);
}
BENCHMARK(BM_AdjacentAverage9)->Unit(benchmark::kMillisecond);

void BM_MovingWindow15x6(benchmark::State& state) {
  for (auto _ : state) movingWindow(fixture().table, fixture().x, kRawColumn, 15, 6);
}
BENCHMARK(BM_MovingWindow15x6)->Unit(benchmark::kMillisecond);

void BM_AutomaticBackground(benchmark::State& state) {
  for (auto _ : state) automaticBackground(fixture().table, kRawColumn, {20, 0.3f, 100});
}
BENCHMARK(BM_AutomaticBackground)->Unit(benchmark::kMillisecond);

void BM_Kalpha2Stripping(benchmark::State& state) {
  // Answers without opening a window, so a message from the stripping cannot stall the run.
  SilentUi ui;
  for (auto _ : state)
    stripKalpha2(fixture().table, fixture().x, kRawColumn, {*tubeLines("Cu"), 0.5, 0}, 0.001, ui);
}
BENCHMARK(BM_Kalpha2Stripping)->Unit(benchmark::kMillisecond);

void BM_PeakSearch(benchmark::State& state) {
  for (auto _ : state) {
    // x is one longer than the pattern, so the number of points is passed as well.
    auto r = findPeaks(fixture().x, fixture().table.column(kRawColumn), kPoints, {2, 0.2f});
    benchmark::DoNotOptimize(r.peaks.size());
  }
}
BENCHMARK(BM_PeakSearch)->Unit(benchmark::kMillisecond);

}  // namespace
