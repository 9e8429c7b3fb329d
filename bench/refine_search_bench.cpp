// LinearSearch against the plain loop nest (every sine and cosine computed afresh for every row of
// every trial) on the same data: an orthorhombic scan with a, b, c and the zero error flagged at
// s = 10, and a triclinic one with the six cell flags at s = 4. Prints the speed-up of each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "cell/refine_search.h"

namespace {

using namespace difral::cell;

constexpr double kPi = 3.14159265358979323846;
constexpr double kLambda = 1.5405929;

struct Scan {
  CellType type;
  SearchVector start;
  std::array<bool, 8> flags;
  long steps;
  std::vector<Observation> obs;
};

// Lines of a reciprocal cell (angles in degrees), measured with a small error.
std::vector<Observation> linesOf(const SearchVector& r, int count) {
  std::vector<Observation> obs;
  for (long h = 0; h <= 3 && static_cast<int>(obs.size()) < count; ++h)
    for (long k = -3; k <= 3 && static_cast<int>(obs.size()) < count; ++k)
      for (long l = -3; l <= 3 && static_cast<int>(obs.size()) < count; ++l) {
        if (h == 0 && k == 0 && l == 0) continue;
        const double H = static_cast<double>(h), K = static_cast<double>(k),
                     L = static_cast<double>(l);
        const double q = H * H * r[0] * r[0] + K * K * r[1] * r[1] + L * L * r[2] * r[2] +
                         2 * L * H * r[2] * r[0] * std::cos(r[4] * kPi / 180) +
                         2 * L * K * r[2] * r[1] * std::cos(r[3] * kPi / 180) +
                         2 * H * K * r[1] * r[0] * std::cos(r[5] * kPi / 180);
        const double s = kLambda / 2 * std::sqrt(q);
        if (s >= 0.95) continue;
        obs.push_back({h, k, l, std::asin(s) * 180 / kPi + 0.001 * static_cast<double>(l), 1});
      }
  return obs;
}

const Scan& scanOf(const std::string& name) {
  static const std::map<std::string, Scan> scans = [] {
    std::map<std::string, Scan> m;
    const SearchVector ortho = {0.2101, 0.0979, 0.1672, 90, 90, 90, kLambda, 0};
    m["orthorhombic"] = {
        CellType::Orthorhombic, ortho, {1, 1, 1, 0, 0, 0, 0, 1}, 10, linesOf(ortho, 25)};
    const SearchVector tri = {0.2, 0.165, 0.143, 97.5, 84.2, 76.9, kLambda, 0};
    m["triclinic"] = {CellType::Triclinic, tri, {1, 1, 1, 1, 1, 1, 0, 0}, 4, linesOf(tri, 25)};
    return m;
  }();
  return scans.at(name);
}

void run(benchmark::State& state, const std::string& name, bool plain) {
  const Scan& s = scanOf(name);
  for (auto _ : state) {
    SearchVector q = s.start;
    const SearchScan scan = plain ? linearSearchPlain(s.type, q, s.flags, s.steps, 0.03, s.obs)
                                  : linearSearch(s.type, q, s.flags, s.steps, 0.03, s.obs);
    benchmark::DoNotOptimize(scan.best);
    benchmark::DoNotOptimize(q.data());
  }
}

void BM_PlainLoopNest_Orthorhombic(benchmark::State& s) { run(s, "orthorhombic", true); }
void BM_LinearSearch_Orthorhombic(benchmark::State& s) { run(s, "orthorhombic", false); }
void BM_PlainLoopNest_Triclinic(benchmark::State& s) { run(s, "triclinic", true); }
void BM_LinearSearch_Triclinic(benchmark::State& s) { run(s, "triclinic", false); }
BENCHMARK(BM_PlainLoopNest_Orthorhombic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinearSearch_Orthorhombic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainLoopNest_Triclinic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinearSearch_Triclinic)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the times of the runs so that the ratios can be printed after them.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"Orthorhombic", "Triclinic"}) {
    const std::string plain = std::string("BM_PlainLoopNest_") + name + "/real_time";
    const std::string ours = std::string("BM_LinearSearch_") + name + "/real_time";
    if (reporter.times.count(plain) && reporter.times.count(ours))
      std::printf("%s: LinearSearch is %.1f times as fast as the plain loop nest\n", name,
                  reporter.times[plain] / reporter.times[ours]);
  }
  benchmark::Shutdown();
  return 0;
}
