/*
 * Finds where the K-alpha-2 twin of each point falls and takes its share off there. tubeLines
 * supplies the wavelengths, ka2angle turns an angle into its twin's angle, and stripKalpha2 walks
 * up the series with both. All work is done on a copy, and the table is written only at the end.
 */
#include "graph/kalpha2.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "app/ui.h"
#include "numeric/angles.h"

namespace difral {

std::optional<TubeLines> tubeLines(std::string_view answer) {
  // Only the first two letters count, so "cu tube" gives copper, while a single letter gives
  // nothing.
  if (answer.size() < 2) return std::nullopt;
  std::string key;
  for (char c : answer.substr(0, 2))
    key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (key == "CU") return TubeLines{1.54056, 1.54439};
  if (key == "CR") return TubeLines{2.2897, 2.2936};
  if (key == "MO") return TubeLines{0.7093, 0.71359};
  if (key == "AG") return TubeLines{0.5594, 0.56379};
  if (key == "CO") return TubeLines{1.78896, 1.79285};
  if (key == "FE") return TubeLines{1.93604, 1.93998};
  return std::nullopt;
}

std::optional<double> ka2angle(double lambda1, double lambda2, double twoTheta1,
                               ReportSink& report) {
  const double theta1 = twoTheta1 / 2.0 / kDegreesPerRadian;
  const double sine = std::sin(theta1);
  if (sine == 0.0) return std::nullopt;
  // Bragg's law gives the lattice spacing from the first line, and the second line's angle follows
  // from it. For copper at 40 degrees d is about 2.252 and the result about 40.104.
  const double d = lambda1 / (2.0 * sine);
  if (!std::isfinite(d) || d == 0.0) return std::nullopt;
  const AngleResult theta2 = asn(lambda2 / 2.0 / d);
  if (theta2.failed) report.report(kAsnFailure);
  return 2.0 * kDegreesPerRadian * theta2.radians;
}

bool stripKalpha2(SeriesTable& table, const std::vector<float>& abscissa, int source,
                  const Kalpha2Params& params, double step, ReportSink& report) {
  const long n = table.points();
  if (n < 2 || static_cast<long>(abscissa.size()) <= n)
    throw std::invalid_argument("too few points for the stripping");
  const std::vector<float>& y = table.column(source);
  std::vector<float> a2(y.begin(), y.begin() + n + 1);
  std::vector<char> marked(static_cast<std::size_t>(n + 1), 0);
  std::vector<long> bridges;
  const long sh = params.shift;
  const double r = params.ratio;

  // Starting at sh + 1 keeps i - sh at 1 or above.
  for (long i = sh + 1; i <= n - sh - 1; ++i) {
    const auto twoTheta2 = ka2angle(params.tube.kalpha1, params.tube.kalpha2, abscissa[i], report);
    if (!twoTheta2) return false;
    // With ascending angles the later twins lie further out still, so the walk can stop.
    if (*twoTheta2 > abscissa[n - 1]) break;
    // Rounds the offset to whole points: 0.104 degrees at a step of 0.02 is 5.2, so f is 5.
    const long f = static_cast<long>(std::trunc((*twoTheta2 - abscissa[i]) / step + 0.5));
    const long t = i + f;
    if (t < 0 || t > n) throw std::out_of_range("K-alpha-2 target outside the pattern");
    if (marked[t]) continue;
    if (f < 1) {
      // The twin falls on the point itself, which holds both lines: at ratio 0.5, 150 becomes 100.
      a2[i] = static_cast<float>(a2[i] * (1.0 / (1.0 + r)));
    } else if (a2[t] - 0.5 * a2[i] > 0) {
      // The upward walk has already corrected the lower points, so pure K-alpha-1 intensity is
      // subtracted. With shift 0 and ratio 0.5, 80 at t and 100 at i leave 30.
      a2[t] = static_cast<float>(a2[t] - r * a2[i - sh]);
    } else {
      // The point would lose more than half of its K-alpha-1 neighbour: bridge it instead.
      bridges.push_back(t);
    }
    marked[t] = 1;
  }
  // Done after the walk, when the neighbours have had their own share removed.
  for (long t : bridges) {
    if (t < 1 || t >= n) throw std::out_of_range("bridged point at the pattern's end");
    a2[t] = (a2[t - 1] + a2[t + 1]) / 2.0f;
  }
  // Rounding can skip a point as the offset grows; such points, and negative ones, take their
  // neighbours' mean.
  for (long i = 3; i <= n - 3; ++i)
    if (a2[i] < 0 || !marked[i]) a2[i] = (a2[i - 1] + a2[i + 1]) / 2.0f;

  std::vector<float>& stripped = table.column(kKalpha2Column);
  std::vector<float>& contribution = table.column(kKalpha2RemovedColumn);
  for (long i = 1; i <= n; ++i) {
    // Read before column 6 is written, because the source may be that very column.
    const float source_i = y[i];
    stripped[i] = a2[i];
    contribution[i] = source_i - a2[i];
  }
  return true;
}

}  // namespace difral
