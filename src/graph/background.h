#pragma once
// Background removal: the automatic peak clipping of a sampled copy of the series (after
// Sonneveld and Visser) with linear interpolation between the samples, and the background
// polynomial through points picked by hand. Both write the background to column 5 and the
// source minus the background to column 4 of the table; with column 4 as the source the work
// is done in place.
#include <span>
#include <vector>

#include "graph/series_table.h"

namespace difral {

struct AutomaticBackground {
  int interval = 20;       // sampling interval a in points
  float curvature = 0.3f;  // the allowance a sample may stand above its neighbours' mean
  int iterations = 25;
};

// Samples every a-th point from point 2, clips them, and interpolates between them. Column 4 is
// written for points 2 up to the last sample's point - 1; column 5 also for the first and last
// a points (copies of the source, where the interpolation does not reach). Throws
// std::invalid_argument when the series has fewer than a points.
void automaticBackground(SeriesTable& table, int source, const AutomaticBackground& params);

// The clipping alone, on samples 1..m (index 0 unused), for the tests and the curious.
void clipSamples(std::vector<float>& samples, std::vector<float>& allowance, int iterations);

// A background polynomial in the reduced variable t = (x - centre) / scale, which keeps the fit
// well conditioned whatever the angles and the degree.
struct BackgroundPolynomial {
  std::vector<double> coefficients;  // lowest power of t first
  double centre = 0, scale = 1;
  bool failed = false;
};

// The least-squares polynomial of `degree` through the picked points (pivot tolerance 1e-10).
BackgroundPolynomial fitBackground(int degree, std::span<const double> x,
                                   std::span<const double> y);

// Writes the polynomial background at every point's abscissa, summed in single precision.
void polynomialBackground(SeriesTable& table, const std::vector<float>& abscissa, int source,
                          const BackgroundPolynomial& polynomial);

}  // namespace difral
