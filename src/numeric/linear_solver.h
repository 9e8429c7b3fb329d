#pragma once
// PseudoInverse: the one linear least-squares solver of the program. It solves the
// overdetermined system sum_k A[k][j] * x[k] ~ b[j] (j over the observations) through the normal
// equations N = A * A^T, inverted by a Gauss-Jordan elimination with a column pivot search.
// Polynomial smoothing, the manual background, the calibration polynomial and the Newton steps
// of the cell refinement all call it with their own tolerances.
#include <span>
#include <vector>

namespace difral {

struct LeastSquaresResult {
  std::vector<double> x;  // m values; all zeros when failed
  bool failed = false;
};

// `a` holds m rows (one per unknown) of n columns (one per observation), row after row:
// a[k * n + j] is the coefficient of unknown k in observation j. `b` holds the n observations.
// Fails when a pivot of the elimination (all but the last one) is below `tolerance` in
// magnitude, and on any arithmetic failure (a zero last pivot, an overflow to infinity or NaN).
// Throws std::invalid_argument when the sizes do not match or m < 1.
LeastSquaresResult pseudoInverse(int n, int m, std::span<const double> a, std::span<const double> b,
                                 double tolerance);

// The same with the matrix as m rows of n values each.
LeastSquaresResult pseudoInverse(const std::vector<std::vector<double>>& a,
                                 std::span<const double> b, double tolerance);

}  // namespace difral
