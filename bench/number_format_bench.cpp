// Formatting a written number against the C library's fixed-point formatting of the same value.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "text/number_format.h"

namespace {

std::vector<double> values() {
  std::vector<double> v;
  // The i % 7 term mixes lengths: i = 7 gives 5.0007 and i = 8 gives 128.4568, so both one and
  // three digits before the point occur.
  for (int i = 0; i < 4096; ++i) v.push_back(5 + i * 0.0001 + (i % 7) * 123.456);
  return v;
}

void numberPattern(benchmark::State& state) {
  const auto v = values();
  const difral::text::NumberPattern pattern("######0.000##");
  std::string out;
  out.reserve(v.size() * 16);
  for (auto _ : state) {
    out.clear();
    for (double x : v) pattern.appendTo(out, x, 13);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(v.size()));
}
BENCHMARK(numberPattern);

// The writers' road: fields written in place, one after the other.
void numberPatternInPlace(benchmark::State& state) {
  const auto v = values();
  const difral::text::NumberPattern pattern("######0.000##");
  // writeTo is given no end, so the room must be there beforehand: 16 characters for each of the
  // 4096 values, plus kFieldRoom behind them.
  std::vector<char> out(v.size() * 16 + difral::text::NumberPattern::kFieldRoom);
  for (auto _ : state) {
    char* at = out.data();
    // Each call returns where the next field starts, so the final pointer depends on every write.
    for (double x : v) at = pattern.writeTo(at, x, 13);
    benchmark::DoNotOptimize(at);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(v.size()));
}
BENCHMARK(numberPatternInPlace);

void printfBaseline(benchmark::State& state) {
  const auto v = values();
  std::string out;
  // The values stay below 747, so each field is exactly 13 characters and the 16 reserved for it
  // suffice.
  out.reserve(v.size() * 16);
  char buf[64];
  for (auto _ : state) {
    out.clear();
    for (double x : v)
      out.append(buf, static_cast<std::size_t>(std::snprintf(buf, sizeof buf, "%13.5f", x)));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(v.size()));
}
BENCHMARK(printfBaseline);

void toCharsShortest(benchmark::State& state) {
  const auto v = values();
  char buf[64];
  for (auto _ : state) {
    // With no precision given, to_chars writes the fewest digits that read back as the same
    // double, 5 as "5e+00"; each result overwrites the last.
    for (double x : v)
      benchmark::DoNotOptimize(std::to_chars(buf, buf + 64, x, std::chars_format::scientific));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(v.size()));
}
BENCHMARK(toCharsShortest);

}  // namespace
