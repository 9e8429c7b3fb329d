#pragma once
// Peak lists and line splitting for the input-file tests.
#include <string>
#include <vector>

#include "indexing/peak_lines.h"
#include "text/lines.h"

namespace difral::indexing::testing {

// n lines of the given type, ascending from 10 in steps of 2.5, each with the error 0.02.
inline RunData runWith(long n, std::string label = "2 theta", double wavelength = 1.54178) {
  RunData run;
  run.title = "Difral 2.0 - 2026-12-23 10:00:00 - quartz";
  run.wavelength = wavelength;
  run.peaks.dataTypeLabel = std::move(label);
  for (long i = 0; i < n; ++i) {
    run.peaks.values.push_back(10 + 2.5 * static_cast<double>(i));
    run.peaks.weights.push_back(0.02);
  }
  return run;
}

// A written file's lines, without their line ends.
inline std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  text::LineCursor cursor(bytes);
  while (!cursor.atEnd()) lines.emplace_back(cursor.next());
  return lines;
}

}  // namespace difral::indexing::testing
