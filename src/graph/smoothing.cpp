#include "graph/smoothing.h"

#include <stdexcept>

#include "numeric/polynomial.h"

namespace difral {

namespace {

// The columns a smoothing reads and writes, with the first and last `count` points of the
// source copied to the smoothed column (they keep those values).
struct SmoothingColumns {
  const std::vector<float>& raw;
  const std::vector<float>& y;
  std::vector<float>& smooth;
  std::vector<float>& removed;
  SmoothingColumns(SeriesTable& table, int source, long count)
      : raw(table.column(kRawColumn)),
        y(table.column(source)),
        smooth(table.column(kSmoothedColumn)),
        removed(table.column(kSmoothRemovedColumn)) {
    const long n = table.points();
    for (long i = 1; i <= count; ++i) {
      smooth[i] = y[i];
      smooth[n - i + 1] = y[n - i + 1];
    }
  }
};

}  // namespace

void savitzkyGolay(SeriesTable& table, int source) {
  const long n = table.points();
  if (n < 9) throw std::invalid_argument("too few points for the Savitzky-Golay filter");
  auto [raw, y, smooth, removed] = SmoothingColumns(table, source, 9);
  for (long i = 8; i <= n - 8; ++i) {
    const double sum = -2.0 * y[i - 3] + 3.0 * y[i - 2] + 6.0 * y[i - 1] + 7.0 * y[i] +
                       6.0 * y[i + 1] + 3.0 * y[i + 2] - 2.0 * y[i + 3];
    smooth[i] = static_cast<float>(sum / 21.0);
    removed[i] = raw[i] - smooth[i];
  }
}

void adjacentAverage(SeriesTable& table, int source, int half) {
  const long n = table.points();
  if (half < 1 || n <= half) throw std::invalid_argument("too few points for the average");
  auto [raw, y, smooth, removed] = SmoothingColumns(table, source, half + 1);
  const double width = 2.0 * half + 1.0;
  for (long i = half + 1; i <= n - half; ++i) {
    double sum = 0.0;
    for (long j = i - half; j <= i + half; ++j) sum += y[j];
    smooth[i] = static_cast<float>(sum / width);
  }
  for (long i = 1; i <= n; ++i) removed[i] = raw[i] - smooth[i];
}

MovingWindowResult movingWindow(SeriesTable& table, const std::vector<float>& abscissa, int source,
                                int half, int degree, const std::function<bool(long)>& tick) {
  const long n = table.points();
  if (half < 1 || n <= half || static_cast<long>(abscissa.size()) <= n)
    throw std::invalid_argument("too few points for the moving window");
  auto [raw, y, smooth, removed] = SmoothingColumns(table, source, half + 1);
  const std::size_t m = static_cast<std::size_t>(2 * half + 1);
  std::vector<double> xs(m), ys(m);
  for (long k = half + 1; k <= n - half - 1; ++k) {
    if (tick && !tick(k)) return MovingWindowResult::Stopped;
    // The window's abscissae are taken relative to its centre point and scaled to about -1..1:
    // the same fitted value at the centre, but normal equations that stay well conditioned
    // whatever the angles, the step and the degree.
    const double centre = abscissa[k];
    double scale = (static_cast<double>(abscissa[k + half]) - abscissa[k - half]) / 2.0;
    if (!(scale > 0.0)) scale = 1.0;
    for (std::size_t i = 0; i < m; ++i) {
      const long row = k - half + static_cast<long>(i);
      xs[i] = (abscissa[row] - centre) / scale;
      ys[i] = y[row];
    }
    const PolyFit fit = polyfit(degree, xs, ys, 1e-17);
    if (fit.failed) return MovingWindowResult::FitFailed;
    const PolyValue v = polyvalue(fit.coefficients, 0.0);
    if (v.failed) return MovingWindowResult::FitFailed;
    smooth[k] = static_cast<float>(v.value);
    removed[k] = static_cast<float>(raw[k] - v.value);
  }
  return MovingWindowResult::Done;
}

}  // namespace difral
