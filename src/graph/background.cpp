/*
 * Computes a background curve for a measured series and the series with it subtracted, writing
 * both into columns of the table. automaticBackground samples the points, lowers peaks with
 * clipSamples and joins the samples by straight lines; fitBackground and polynomialBackground
 * instead fit a polynomial and evaluate it. Points and samples are counted from 1, with index 0 as
 * a placeholder.
 */
#include "graph/background.h"

#include <algorithm>
#include <stdexcept>

#include "numeric/polynomial.h"

namespace difral {

void clipSamples(std::vector<float>& samples, std::vector<float>& allowance, int iterations) {
  const long m = static_cast<long>(samples.size()) - 1;
  for (int pass = 0; pass < iterations; ++pass) {
    // Works in place, so sample j already sees the new value of j - 1. Samples 1, 2 and m keep
    // their values.
    for (long j = 3; j <= m - 1; ++j) {
      const float mean = (samples[j - 1] + samples[j] + samples[j + 1]) * 0.33333334f;
      if (samples[j] < mean + allowance[j]) continue;
      samples[j] = mean;
      // Once clipped, a sample loses its tolerance and is lowered again whenever it reaches the
      // mean. With neighbours of 10 and an allowance of 5, a sample of 40 drops to 20, then to
      // about 13.3 on the next pass if they stay put.
      allowance[j] = 0.0f;
    }
  }
}

void automaticBackground(SeriesTable& table, int source, const AutomaticBackground& params) {
  const long n = table.points();
  const long a = params.interval;
  if (a < 1 || n < a) throw std::invalid_argument("too few points for the sampling interval");
  std::vector<float>& y = table.column(source);
  std::vector<float>& stripped = table.column(kStrippedColumn);
  std::vector<float>& background = table.column(kBackgroundColumn);

  std::vector<float> samples(1, 0.0f);
  for (long i = 2; i <= n - 1; i += a) samples.push_back(y[i]);
  const long m = static_cast<long>(samples.size()) - 1;
  // One allowance per sample; samples never clipped keep the curvature constant.
  std::vector<float> allowance(samples.size() + 1, params.curvature);
  allowance[0] = 0.0f;
  clipSamples(samples, allowance, params.iterations);

  for (long i = 1; i <= a; ++i) {
    background[i] = y[i];
    background[n - i + 1] = y[n - i + 1];
  }
  const float step = 1.0f / static_cast<float>(a);
  for (long j = 1; j <= m - 1; ++j) {
    const float slope = (samples[j + 1] - samples[j]) * step;
    for (long i = 1; i <= a; ++i) {
      // Sample j was taken at point 2 + a·(j - 1), which is p for i = 1. With a = 5 the first two
      // samples are points 2 and 7, and the inner loop fills 2 to 6.
      const long p = a * (j - 1) + 1 + i;
      background[p] = samples[j] + slope * static_cast<float>(i - 1);
      stripped[p] = y[p] - background[p];
    }
  }
}

BackgroundPolynomial fitBackground(int degree, std::span<const double> x,
                                   std::span<const double> y) {
  BackgroundPolynomial p;
  if (!x.empty()) {
    const auto [low, high] = std::minmax_element(x.begin(), x.end());
    p.centre = (*low + *high) / 2;
    // Maps the abscissas onto -1 to 1, which keeps high powers well conditioned: 20 to 80 gives
    // centre 50 and scale 30. If the values are all equal the scale is left alone, as a zero here
    // would be divided by below.
    if (*high > *low) p.scale = (*high - *low) / 2;
  }
  std::vector<double> t(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) t[i] = (x[i] - p.centre) / p.scale;
  PolyFit fit = polyfit(degree, t, y, 1e-10);
  p.coefficients = std::move(fit.coefficients);
  p.failed = fit.failed;
  return p;
}

void polynomialBackground(SeriesTable& table, const std::vector<float>& abscissa, int source,
                          const BackgroundPolynomial& polynomial) {
  const std::vector<double>& coefficients = polynomial.coefficients;
  const long n = table.points();
  std::vector<float>& y = table.column(source);
  std::vector<float>& stripped = table.column(kStrippedColumn);
  std::vector<float>& background = table.column(kBackgroundColumn);
  for (long b = 1; b <= n; ++b) {
    // The coefficients belong to the scaled variable, so the centre and scale of the fit must be
    // applied again here.
    const double x = (abscissa[b] - polynomial.centre) / polynomial.scale;
    float value = coefficients.empty() ? 0.0f : static_cast<float>(coefficients[0]);
    double power = 1.0;
    for (std::size_t j = 1; j < coefficients.size(); ++j) {
      power *= x;
      value = static_cast<float>(value + coefficients[j] * power);
    }
    background[b] = value;
    stripped[b] = y[b] - value;
  }
}

}  // namespace difral
