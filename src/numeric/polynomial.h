#pragma once
// Small polynomial helpers of the processing steps: a least-squares fit of degree p, the value
// of a polynomial, and the parabola through three points. Coefficients run from the lowest
// power up: c[0] + c[1] x + c[2] x^2 + ...
#include <span>
#include <vector>

namespace difral {

struct PolyFit {
  std::vector<double> coefficients;  // degree + 1 values
  bool failed = false;
};

// Least-squares polynomial of `degree` through the points, with the power matrix handed to
// pseudoInverse with `tolerance`.
PolyFit polyfit(int degree, std::span<const double> x, std::span<const double> y, double tolerance);

struct PolyValue {
  double value = 0;
  bool failed = false;  // an overflow; value holds the sum so far
};

PolyValue polyvalue(std::span<const double> coefficients, double x);

struct Parabola {
  double c1 = 0, c2 = 0, c3 = 0;  // y = c1 + c2 x + c3 x^2
  bool failed = false;            // the points do not define a parabola (equal x values)
};

Parabola parabola3(double x1, double y1, double x2, double y2, double x3, double y3);

}  // namespace difral
