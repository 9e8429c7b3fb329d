// Reading the numbers of a free-field X, Y text against a baseline in the same run that takes
// the same numbers with std::from_chars, and counting its lines against counting its line feeds
// with std::count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "text/free_field.h"
#include "text/lines.h"

namespace {

constexpr long kLines = 100000;

// Lines as the conversion benchmark writes them: "5.0001 523.118".
const std::string& text() {
  // Built on the first call and kept; the benchmarks call text() before their timed loops, so
  // making the text is not measured.
  static const std::string bytes = [] {
    std::string s;
    char line[64];
    // The arguments are evaluated before append runs, so the buffer is filled by then. For i = 1,
    // 7919 % 1000 = 919 and 100 + 900 * 919 / 1000 = 927.1, which gives "5.0001 927.100".
    for (long i = 0; i < kLines; ++i)
      s.append(line, static_cast<std::size_t>(
                         std::snprintf(line, sizeof line, "%.4f %.3f\n", 5 + i * 0.0001,
                                       100 + 900 * ((i * 7919) % 1000) / 1e3)));
    return s;
  }();
  return bytes;
}

void freeFieldReader(benchmark::State& state) {
  const std::string& bytes = text();
  std::vector<double> values;
  // Two numbers a line; clear() keeps this room, so the loop times reading and not reallocation.
  values.reserve(2 * kLines);
  for (auto _ : state) {
    values.clear();
    difral::text::FreeFieldReader reader(bytes);
    while (!reader.atEnd()) values.push_back(reader.readNumber());
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * 2 * kLines);
}
BENCHMARK(freeFieldReader);

void fromCharsBaseline(benchmark::State& state) {
  const std::string& bytes = text();
  std::vector<double> values;
  values.reserve(2 * kLines);
  for (auto _ : state) {
    values.clear();
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
      while (p < end && (*p == ' ' || *p == '\n')) ++p;
      // The text ends in a line feed, so the skip above runs to the end after the last number;
      // without this stop an extra 0 would be stored.
      if (p == end) break;
      double v = 0;
      // from_chars accepts no leading blanks, hence the skip above; ptr is the first character
      // after the number, where the next pass starts.
      p = std::from_chars(p, end, v).ptr;
      values.push_back(v);
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * 2 * kLines);
}
BENCHMARK(fromCharsBaseline);

void countLines(benchmark::State& state) {
  const std::string& bytes = text();
  for (auto _ : state) benchmark::DoNotOptimize(difral::text::countLines(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}
BENCHMARK(countLines);

void countLineFeedsBaseline(benchmark::State& state) {
  const std::string& bytes = text();
  for (auto _ : state) benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}
BENCHMARK(countLineFeedsBaseline);

}  // namespace
