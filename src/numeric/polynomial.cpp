/*
 * Fits and evaluates polynomials by running powers of x instead of pow; the fit leaves the solving
 * to pseudoInverse, while the parabola is solved in closed form.
 */
#include "numeric/polynomial.h"

#include <cmath>

#include "numeric/linear_solver.h"

namespace difral {

PolyFit polyfit(int degree, std::span<const double> x, std::span<const double> y,
                double tolerance) {
  const auto m = x.size();
  const auto unknowns = static_cast<std::size_t>(degree + 1);
  std::vector<double> a(unknowns * m);
  for (std::size_t i = 0; i < m; ++i) {
    double power = 1.0;
    for (std::size_t j = 0; j < unknowns; ++j) {
      a[j * m + i] = power;
      power *= x[i];
    }
  }
  // y must hold at least as many values as x; extra ones are ignored.
  auto solved = pseudoInverse(static_cast<int>(m), degree + 1, a, y.first(m), tolerance);
  return {std::move(solved.x), solved.failed};
}

PolyValue polyvalue(std::span<const double> coefficients, double x) {
  PolyValue r;
  double power = 1.0;
  for (double c : coefficients) {
    const double next = r.value + c * power;
    if (!std::isfinite(next)) {
      r.failed = true;
      return r;
    }
    r.value = next;
    power *= x;
  }
  return r;
}

Parabola parabola3(double x1, double y1, double x2, double y2, double x3, double y3) {
  Parabola p;
  // Equals (x2 - x1)(x3 - x1)(x2 - x3), so it vanishes when two x values coincide. For (0,1),
  // (1,3), (2,7) it is -2, giving c3 = 1, c2 = 1, c1 = 1.
  const double den = (x2 * x2 - x1 * x1) * (x3 - x1) - (x3 * x3 - x1 * x1) * (x2 - x1);
  if (den == 0.0 || x2 == x1) {
    p.failed = true;
    return p;
  }
  p.c3 = ((y2 - y1) * (x3 - x1) - (y3 - y1) * (x2 - x1)) / den;
  p.c2 = ((y2 - y1) - p.c3 * (x2 * x2 - x1 * x1)) / (x2 - x1);
  p.c1 = y1 - p.c2 * x1 - p.c3 * x1 * x1;
  return p;
}

}  // namespace difral
