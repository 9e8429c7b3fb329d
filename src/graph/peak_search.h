#pragma once
// The automatic peak search: the smoothed second derivative of the series, its dips below a
// threshold as candidates, a selection by area and height, and the merging of candidates
// closer than the minimum distance (the higher one stays).
#include <vector>

#include "graph/peak_list.h"

namespace difral {

struct PeakSearchParams {
  float minHeightPercent = 2;  // minimum height, percent of the largest intensity
  float minDistance = 0.2f;    // minimum distance between peaks, degrees 2 theta
};

struct PeakCandidate {
  float position = 0, height = 0, depth = 0, area = 0;
};

enum class PeakSearchOutcome { Found, TooManyPeaks, NoPeaks };

struct PeakSearchResult {
  PeakSearchOutcome outcome = PeakSearchOutcome::NoPeaks;
  PeakList peaks;
  std::vector<PeakCandidate> candidates;  // every dip found, before the selection
};

// The most dips a search takes before it gives up.
inline constexpr long kMaxPeakCandidates = 1998;

// The fraction of the largest intensity and of the largest dip area that a candidate must
// exceed: 1.41 times the minimum height in percent, over 100.
float peakFraction(float minHeightPercent);

// x and y hold rows 0..n (row 0 unused).
PeakSearchResult findPeaks(const std::vector<float>& x, const std::vector<float>& y, long n,
                           const PeakSearchParams& params);

// Merging: while two neighbours stand closer than `minDistance`, the first such pair loses its
// lower entry (the first one on a tie). A removed entry still stands between its neighbours,
// so they are not compared with each other. Entries of height 0 or less are dropped.
void mergeClosePeaks(PeakList& peaks, float minDistance);

// The smoothed second derivative (rows 0..n, zero where not computed).
std::vector<double> smoothedSecondDerivative(const std::vector<double>& y, long n);

}  // namespace difral
