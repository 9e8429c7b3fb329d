// Converting a 100,000-point pattern between the GSAS, DBWS, LHPM, Riet7 and Wppf/Profit
// formats (read the bytes, write the bytes), against a baseline in the same run that parses
// the same values with strtod and prints them with snprintf.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pattern/format.h"
#include "silent_ui.h"

namespace {

using namespace difral;

using bench::SilentUi;

constexpr long kPoints = 100000;

Pattern pattern() {
  Pattern p;
  p.allocate(kPoints, false, true, true);
  for (long i = 1; i <= kPoints; ++i) {
    p.yData[i] = std::round(1000 + 500 * std::sin(i / 50.0) + i % 97);
    p.zData[i] = std::sqrt(p.yData[i]);
  }
  p.xStart = 5;
  p.xStep = 0.001;
  p.xEnd = 5 + (kPoints - 1) * 0.001;
  p.title = "benchmark pattern";
  p.haveData = p.haveRange = p.haveZ = true;
  return p;
}

// Reads with `reader` what the writer `from` wrote and writes it with `to` (registry ids).
void convert(benchmark::State& state, std::string_view reader, std::string_view from,
             std::string_view to) {
  SilentUi ui;
  const std::filesystem::path path = "bench.dat";
  const std::string bytes = writeToMemory(*findFormat(from)->writer, pattern(), path, ui).bytes;
  const ReaderInfo& in = *findFormat(reader)->reader;
  const WriterInfo& out = *findFormat(to)->writer;
  for (auto _ : state) {
    const Pattern p = in.read({path, bytes, 0, false}, ui);
    benchmark::DoNotOptimize(writeToMemory(out, p, path, ui).bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void gsasEsdToStd(benchmark::State& s) { convert(s, "gsas-esd", "gsas-esd", "gsas-std"); }
void gsasStdToDbws(benchmark::State& s) { convert(s, "gsas-std", "gsas-std", "dbws"); }
void dbwsToRiet7(benchmark::State& s) { convert(s, "dbws", "dbws", "riet7"); }
void riet7ToLhpm(benchmark::State& s) { convert(s, "riet7", "riet7", "lhpm"); }
void lhpmToWppf1(benchmark::State& s) { convert(s, "lhpm", "lhpm", "wppf1"); }
void wppfToDbws(benchmark::State& s) { convert(s, "wppf", "wppf2", "dbws"); }
BENCHMARK(gsasEsdToStd)->Unit(benchmark::kMillisecond);
BENCHMARK(gsasStdToDbws)->Unit(benchmark::kMillisecond);
BENCHMARK(dbwsToRiet7)->Unit(benchmark::kMillisecond);
BENCHMARK(riet7ToLhpm)->Unit(benchmark::kMillisecond);
BENCHMARK(lhpmToWppf1)->Unit(benchmark::kMillisecond);
BENCHMARK(wppfToDbws)->Unit(benchmark::kMillisecond);

// The same DBWS bytes parsed with strtod and printed with snprintf, ten 8-column fields a line.
void strtodSnprintfBaseline(benchmark::State& state) {
  SilentUi ui;
  const std::string bytes =
      writeToMemory(*findFormat("dbws")->writer, pattern(), "bench.dat", ui).bytes;
  for (auto _ : state) {
    std::vector<double> values;
    values.reserve(kPoints);
    const char* s = bytes.c_str() + bytes.find('\n') + 1;
    char* end = nullptr;
    for (double v = std::strtod(s, &end); end != s; v = std::strtod(s, &end)) {
      values.push_back(v);
      s = end;
      while (*s == '.' || *s == ' ' || *s == '\r' || *s == '\n') ++s;
    }
    std::string out;
    out.reserve(values.size() * 9);
    char buf[32];
    for (std::size_t i = 0; i < values.size(); ++i) {
      out.append(buf, static_cast<std::size_t>(std::snprintf(buf, sizeof buf, "%8.0f", values[i])));
      if (i % 10 == 9) out += "\r\n";
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(strtodSnprintfBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
