/*
 * Edits the peak list and turns it into text. Positions and heights are parallel vectors, so each
 * insertion or removal is made at the same index in both; otherwise a marker would take its
 * neighbour's height.
 */
#include "graph/peak_list.h"

#include "app/ui.h"
#include "text/lines.h"
#include "text/number_format.h"

namespace difral {

void insertPeak(PeakList& peaks, float position, float height) {
  // Written as k + 1 < size because size() - 1 would wrap round on an empty list.
  for (std::size_t k = 0; k + 1 < peaks.size(); ++k) {
    // Both comparisons are strict, so a position equal to an entry fits no gap: 20 added to 10,
    // 20, 30 is appended as the fourth entry.
    if (peaks.positions[k] < position && position < peaks.positions[k + 1]) {
      const auto at = static_cast<std::ptrdiff_t>(k + 1);
      peaks.positions.insert(peaks.positions.begin() + at, position);
      peaks.heights.insert(peaks.heights.begin() + at, height);
      return;
    }
  }
  peaks.append(position, height);
}

bool removePeak(PeakList& peaks, std::size_t number) {
  if (number < 1 || number > peaks.size()) return false;
  const auto at = static_cast<std::ptrdiff_t>(number - 1);
  peaks.positions.erase(peaks.positions.begin() + at);
  peaks.heights.erase(peaks.heights.begin() + at);
  return true;
}

std::string peakListText(const PeakList& peaks, bool withHeights, const std::string& now) {
  std::string out = std::string(kProgramName) + " peaks " + now;
  out += text::kCrLf;
  for (std::size_t k = 0; k < peaks.size(); ++k) {
    out += text::rightAlign(text::formatPattern(peaks.positions[k], "##0.0000"), 8);
    if (withHeights)
      out += text::rightAlign(text::formatPattern(peaks.heights[k], "#######0.##"), 12);
    out += text::kCrLf;
  }
  return out;
}

}  // namespace difral
