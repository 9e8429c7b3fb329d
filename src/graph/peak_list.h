#pragma once
// The graph window's peak list: the 2 theta position of each peak and the height at which its
// marker is drawn, entry k (1-based) at index k - 1, in ascending 2 theta after a search.
// The workbench reads it when the list is exported to its data grid.
#include <cstddef>
#include <string>
#include <vector>

namespace difral {

struct PeakList {
  std::vector<float> positions;  // 2 theta in degrees
  std::vector<float> heights;    // marker heights (intensity units)

  std::size_t size() const { return positions.size(); }
  bool empty() const { return positions.empty(); }
  void clear() {
    positions.clear();
    heights.clear();
  }
  void append(float position, float height) {
    positions.push_back(position);
    heights.push_back(height);
  }
};

// A peak added by hand goes between the first two neighbours that enclose its position, or
// after the last entry when none do.
void insertPeak(PeakList& peaks, float position, float height);

// Removes entry `number` (1-based); false when there is no such entry.
bool removePeak(PeakList& peaks, std::size_t number);

// The text export: a first line with the program's name, " peaks " and `now`, then one line per
// peak with the position ("##0.0000" in 8 characters) and, with `withHeights`, the height
// ("#######0.##" in 12 characters). Lines end with CR LF.
std::string peakListText(const PeakList& peaks, bool withHeights, const std::string& now);

}  // namespace difral
