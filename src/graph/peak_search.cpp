/*
 * Finds peaks as dips in the smoothed second derivative of the intensities. findPeaks walks the
 * derivative once, records each dip below a threshold as a candidate, then selects by area and
 * height and passes the rest to mergeClosePeaks. The selection has to wait for the end of the walk
 * because it compares with the largest area found. The merge compares neighbours only, so it
 * relies on the ascending order in which the walk delivers them.
 */
#include "graph/peak_search.h"

#include <algorithm>
#include <cmath>

#include "numeric/polynomial.h"

namespace difral {

std::vector<double> smoothedSecondDerivative(const std::vector<double>& y, long n) {
  std::vector<double> d2(static_cast<std::size_t>(std::max(n, 0L) + 1), 0.0);
  // The weights give the second derivative per row, not per degree: for y = i * i the sum is 84,
  // and 84 / 42 = 2. With n below 8 the loop does not run and the result stays zero.
  for (long i = 4; i <= n - 4; ++i)
    d2[i] = (5.0 * y[i - 3] - 3.0 * y[i - 1] - 4.0 * y[i] - 3.0 * y[i + 1] + 5.0 * y[i + 3]) / 42.0;
  // This pass works in place: the three values to the left are already smoothed, those to the
  // right are not. Writing to a second vector would give different numbers.
  for (long i = 4; i <= n - 4; ++i)
    d2[i] = (-2.0 * d2[i - 3] + 3.0 * d2[i - 2] + 6.0 * d2[i - 1] + 7.0 * d2[i] + 6.0 * d2[i + 1] +
             3.0 * d2[i + 2] - 2.0 * d2[i + 3]) /
            21.0;
  return d2;
}

float peakFraction(float minHeightPercent) {
  // Formed in double and stored once in single precision.
  return static_cast<float>(1.41 * static_cast<double>(minHeightPercent) / 100.0);
}

namespace {

// Where the parabola through the dip's three lowest points is lowest, looked for from half a
// step before the minimum to a quarter step after it.
double dipPosition(const std::vector<double>& x, const std::vector<double>& d2, long k) {
  const Parabola p = parabola3(x[k - 1], d2[k - 1], x[k], d2[k], x[k + 1], d2[k + 1]);
  const double c[3] = {p.c1, p.c2, p.c3};
  const double delta = x[k] - x[k - 1];
  // The search starts from 0, so only a negative parabola value can move the position; otherwise
  // the row's own abscissa x[k] is returned.
  double lowest = 0.0, position = x[k];
  // With x[k - 1] = 20.00 and a step of 0.02, the trial positions run from 20.01 (j = 10) to
  // 20.025 (j = 25), 0.001 apart.
  for (int j = 10; j <= 25; ++j) {
    const double at = x[k - 1] + j * delta / 20.0;
    const double value = polyvalue(c, at).value;
    if (value < lowest) {
      lowest = value;
      position = at;
    }
  }
  return position;
}

}  // namespace

void mergeClosePeaks(PeakList& peaks, float minDistance) {
  const std::size_t count = peaks.size();
  std::vector<bool> removed(count, false);
  bool changed = true;
  while (changed) {
    changed = false;
    for (std::size_t i = 0; i + 1 < count; ++i) {
      if (removed[i] || removed[i + 1]) continue;
      if (std::fabs(peaks.positions[i + 1] - peaks.positions[i]) >= minDistance) continue;
      if (peaks.heights[i] > peaks.heights[i + 1])
        removed[i + 1] = true;
      else
        removed[i] = true;
      changed = true;
      // The scan restarts from the first pair after each removal. Every round removes one entry,
      // so the loop ends. Heights 9, 5, 8 at 10.0, 10.1, 10.2 with a distance of 0.3 lose only the
      // middle one.
      break;
    }
  }
  PeakList kept;
  for (std::size_t i = 0; i < count; ++i)
    if (!removed[i] && peaks.heights[i] > 0) kept.append(peaks.positions[i], peaks.heights[i]);
  peaks = std::move(kept);
}

PeakSearchResult findPeaks(const std::vector<float>& x, const std::vector<float>& y, long n,
                           const PeakSearchParams& params) {
  PeakSearchResult result;
  const float f = peakFraction(params.minHeightPercent);
  std::vector<double> xw(static_cast<std::size_t>(n + 1), 0.0), yw(xw.size(), 0.0);
  for (long i = 1; i <= n; ++i) {
    xw[i] = x[i];
    yw[i] = y[i];
  }
  const std::vector<double> d2 = smoothedSecondDerivative(yw, n);

  double ymax = 0.0, dmin = 0.0;
  for (long i = 1; i <= n; ++i) {
    ymax = std::max(ymax, yw[i]);
    dmin = std::min(dmin, d2[i]);
  }
  // dmin is 0 or negative, and so is the threshold: at 2 percent f is 0.0282, so a deepest dip of
  // -100 gives -2.82. If dmin is 0, no row lies below the threshold.
  const double threshold = f * dmin;
  double maxArea = 0.0;

  long k = 3;
  while (true) {
    ++k;
    if (k > n - 4) break;
    if (d2[k] < threshold) {
      double area = 0.0;
      // Walks down to the minimum. For -3, -5, -9, -4 entered at -3, the area becomes 5 + 9 + 4 =
      // 18, including the first rising row, and the step back below returns to -9.
      do {
        if (k > n - 3) break;
        ++k;
        area -= d2[k];
      } while (d2[k] <= d2[k - 1]);
      --k;
      if (area > maxArea) maxArea = area;
      // The 1999th dip ends the search, with the candidates kept but the peak list empty.
      if (static_cast<long>(result.candidates.size()) + 1 > kMaxPeakCandidates) {
        result.outcome = PeakSearchOutcome::TooManyPeaks;
        return result;
      }
      // The height is raised by 2.5 percent of the maximum: an intensity of 400 under a maximum of
      // 1000 gives 425.
      result.candidates.push_back({static_cast<float>(dipPosition(xw, d2, k)),
                                   static_cast<float>(yw[k] + 0.025 * ymax),
                                   static_cast<float>(d2[k]), static_cast<float>(area)});
      // Climbs out of the dip until the derivative falls again, so that the same dip is not
      // recorded twice.
      do {
        if (k > n - 4) break;
        ++k;
      } while (d2[k - 1] <= d2[k]);
    }
    if (k == n - 4) break;
  }

  // Selection by area and height; every selected candidate is kept.
  for (const auto& c : result.candidates)
    if (c.area > f * maxArea && c.height > f * ymax) result.peaks.append(c.position, c.height);
  mergeClosePeaks(result.peaks, params.minDistance);
  result.outcome = result.peaks.empty() ? PeakSearchOutcome::NoPeaks : PeakSearchOutcome::Found;
  return result;
}

}  // namespace difral
