/*
 * Rates how well a refined cell explains its observed lines. The usable observations become pairs
 * of observed and calculated Q sorted by Q, and the reflections of the lattice are enumerated and
 * counted up to the last observed line and up to the twentieth. Both figures divide by that count
 * as well as by the mean misfit, so a cell that predicts many unobserved lines scores lower.
 */
#include "cell/refine_merit.h"

#include <algorithm>
#include <cmath>

#include "cell/cell_math.h"
#include "cell/refine_table.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

// A remainder of a negative index is negative or zero in C++, so comparing with 0 works for either
// sign, while a comparison with 1 would miss -3 % 2 = -1.
bool allowed(char lattice, CellType type, long h, long k, long l) {
  switch (lattice) {
    case 'I':
      return (h + k + l) % 2 == 0;
    case 'F':
      // All three indices have the same parity: 1 1 1 and 2 0 0 pass, 1 1 0 does not.
      return (h % 2 == 0) == (k % 2 == 0) && (k % 2 == 0) == (l % 2 == 0);
    case 'A':
      return (k + l) % 2 == 0;
    case 'B':
      return (h + l) % 2 == 0;
    case 'C':
      return (h + k) % 2 == 0;
    case 'R':
      return type == CellType::Rhombohedral || (-h + k + l) % 3 == 0;
    default:
      return true;
  }
}

std::string figure(double v, std::string_view pattern) {
  // A mean misfit of exactly 0 makes the quotient infinite, which is printed as a word.
  return std::isfinite(v) ? text::formatPattern(v, pattern) : std::string("infinite");
}

}  // namespace

long distinctLines(const CellParameters& reciprocal, const CellParameters& direct, CellType type,
                   char lattice, double qMax) {
  if (!(qMax > 0)) return 0;
  const double reach = std::sqrt(qMax);
  // An index h cannot exceed a * sqrt(Q), which bounds the enumeration. With a = 5 and qMax = 0.5
  // that is 3.54, rounded up to 4, plus 1 as a margin for rounding.
  const long hMax = static_cast<long>(std::ceil(direct[0] * reach)) + 1;
  const long kMax = static_cast<long>(std::ceil(direct[1] * reach)) + 1;
  const long lMax = static_cast<long>(std::ceil(direct[2] * reach)) + 1;
  std::vector<double> qs;
  for (long h = -hMax; h <= hMax; ++h)
    for (long k = -kMax; k <= kMax; ++k)
      for (long l = -lMax; l <= lMax; ++l) {
        if (h == 0 && k == 0 && l == 0) continue;
        if (!allowed(lattice, type, h, k, l)) continue;
        const double q = reciprocalQ(reciprocal, h, k, l);
        if (q > 0 && q <= qMax * (1 + 1e-12)) qs.push_back(q);
      }
  std::sort(qs.begin(), qs.end());
  long count = 0;
  double last = -1;
  // Equivalent reflections can differ by rounding, so values within a relative 1e-10 count once.
  // Starting last at -1 makes the first value count.
  for (double q : qs)
    if (q - last > 1e-10 * q) {
      ++count;
      last = q;
    }
  return count;
}

MeritFigures meritFigures(const CellParameters& reciprocal, const CellParameters& direct,
                          CellType type, char lattice, double wavelength, double zero,
                          const std::vector<Observation>& obs) {
  struct Line {
    double qObs, qCalc, delta2Theta;
  };
  std::vector<Line> lines;
  for (const auto& o : obs) {
    if (!(o.weight > 0) || (o.h == 0 && o.k == 0 && o.l == 0)) continue;
    const PeakPosition p = peakPositions(reciprocal, wavelength, zero, o.h, o.k, o.l, o.theta);
    if (p.failed) continue;
    const double s = std::sin(p.thetaCorr / kDegreesPerRadian);
    lines.push_back({4 * s * s / (wavelength * wavelength), reciprocalQ(reciprocal, o.h, o.k, o.l),
                     std::fabs(2 * p.deltaTheta)});
  }
  // The order matters below: the last line sets the limit of the count, and the first twenty lines
  // give M(20).
  std::sort(lines.begin(), lines.end(),
            [](const Line& a, const Line& b) { return a.qObs < b.qObs; });
  MeritFigures m;
  m.lines = static_cast<long>(lines.size());
  if (lines.empty()) return m;
  double sumDelta = 0;
  for (const auto& l : lines) sumDelta += l.delta2Theta;
  m.meanDelta2Theta = sumDelta / static_cast<double>(lines.size());
  m.calculatedLines = distinctLines(reciprocal, direct, type, lattice, lines.back().qObs);
  // With 25 lines, a mean of 0.01 degrees and 40 calculated lines this is 25 / (0.01 * 40) = 62.5.
  m.fn = static_cast<double>(lines.size()) /
         (m.meanDelta2Theta * static_cast<double>(m.calculatedLines));
  if (lines.size() >= 20) {
    double sumQ = 0;
    for (std::size_t i = 0; i < 20; ++i) sumQ += std::fabs(lines[i].qObs - lines[i].qCalc);
    const double q20 = lines[19].qObs;
    m.m20 = q20 / (2 * (sumQ / 20) *
                   static_cast<double>(distinctLines(reciprocal, direct, type, lattice, q20)));
  }
  return m;
}

std::string meritLine(const CellParameters& reciprocal, const CellParameters& direct, CellType type,
                      char lattice, double wavelength, double zero,
                      const std::vector<Observation>& obs) {
  const MeritFigures m = meritFigures(reciprocal, direct, type, lattice, wavelength, zero, obs);
  if (m.lines < 20) return "M(20) needs 20 indexed lines";
  return "M(20) = " + figure(m.m20, "0.0") + ", F(N) = " + figure(m.fn, "0.0") + " (" +
         text::formatPattern(m.meanDelta2Theta, "0.0000") + ", " +
         text::plainNumber(m.calculatedLines) + ")";
}

}  // namespace difral::cell
