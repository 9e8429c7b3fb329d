/*
 * Solves a least-squares system by building the normal matrix and reducing it to diagonal form
 * with column operations alone. Each operation is repeated on a second matrix that starts as the
 * identity, so dividing its columns by the final diagonal yields the inverse. The flat overload
 * does the work; the nested-vector one checks and flattens its rows first. Numerical trouble comes
 * back as a flag with zeros, mismatched sizes as an exception.
 */
#include "numeric/linear_solver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace difral {

LeastSquaresResult pseudoInverse(int n, int m, std::span<const double> a, std::span<const double> b,
                                 double tolerance) {
  // The sign tests come first, because a negative count cast to size_t would become a huge number.
  if (m < 1 || n < 0 || a.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(m) ||
      b.size() != static_cast<std::size_t>(n))
    throw std::invalid_argument("pseudoInverse: the matrix and the observations do not match");

  const auto mm = static_cast<std::size_t>(m);
  const auto nn = static_cast<std::size_t>(n);
  LeastSquaresResult result;
  result.x.assign(mm, 0.0);
  // Wipes any unknowns already stored, so a failed result never carries part of a solution.
  auto fail = [&result]() {
    std::fill(result.x.begin(), result.x.end(), 0.0);
    result.failed = true;
    return result;
  };

  // Normal matrix and the identity that follows every column operation: row-major m x m.
  std::vector<double> nm(mm * mm, 0.0), e(mm * mm, 0.0);
  auto at = [mm](std::vector<double>& v, std::size_t row, std::size_t col) -> double& {
    return v[row * mm + col];
  };
  for (std::size_t r = 0; r < mm; ++r) {
    // The normal matrix is symmetric: only c >= r is summed, and the value is mirrored.
    for (std::size_t c = r; c < mm; ++c) {
      double sum = 0.0;
      for (std::size_t j = 0; j < nn; ++j) sum += a[c * nn + j] * a[r * nn + j];
      at(nm, r, c) = sum;
      at(nm, c, r) = sum;
    }
    at(e, r, r) = 1.0;
  }

  // Forward elimination by columns, with the largest entry of the pivot row brought forward.
  for (std::size_t i = 0; i + 1 < mm; ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < mm; ++j)
      if (std::fabs(at(nm, i, j)) > std::fabs(at(nm, i, best))) best = j;
    // Written as a negated >= so that a NaN pivot fails too. With one unknown this loop does not
    // run and the tolerance is not applied.
    if (!(std::fabs(at(nm, i, best)) >= tolerance)) return fail();
    if (best != i) {
      for (std::size_t row = 0; row < mm; ++row) {
        // Swapping the same columns in e records the exchange, so the unknowns need no reordering
        // afterwards.
        std::swap(at(nm, row, i), at(nm, row, best));
        std::swap(at(e, row, i), at(e, row, best));
      }
    }
    const double pivot = at(nm, i, i);
    for (std::size_t f = i + 1; f < mm; ++f) {
      // Read before the row loop, which overwrites this entry when row equals i. With pivot 4 and
      // g 2, the column loses half of column i and the entry becomes 2 - 4 * 2 / 4 = 0.
      const double g = at(nm, i, f);
      for (std::size_t row = 0; row < mm; ++row) {
        at(nm, row, f) -= at(nm, row, i) * g / pivot;
        at(e, row, f) -= at(e, row, i) * g / pivot;
      }
    }
  }
  if (at(nm, mm - 1, mm - 1) == 0.0) return fail();

  // Back elimination: clear what lies left of the diagonal, from the last column down.
  for (std::size_t c = mm - 1; c >= 1; --c) {
    const double pivot = at(nm, c, c);
    // Column c holds only its diagonal entry by now, so clearing row c leaves the other diagonal
    // entries as they are. The decrement inside the test lets the unsigned index reach 0 without
    // wrapping.
    for (std::size_t col = c; col-- > 0;) {
      const double g = at(nm, c, col);
      for (std::size_t row = mm; row-- > 0;) {
        at(nm, row, col) -= at(nm, row, c) * g / pivot;
        at(e, row, col) -= at(e, row, c) * g / pivot;
      }
    }
  }

  // E / diag(N) is the inverse of the normal matrix.
  for (std::size_t h = 0; h < mm; ++h) {
    const double d = at(nm, h, h);
    for (std::size_t row = 0; row < mm; ++row) at(e, row, h) /= d;
  }

  // The pseudo-inverse P = A^T * N^-1 (n x m), then x = P^T * b, summed in that order.
  std::vector<double> p(nn * mm, 0.0);
  for (std::size_t j = 0; j < nn; ++j) {
    for (std::size_t k = 0; k < mm; ++k) {
      double sum = 0.0;
      for (std::size_t i = 0; i < mm; ++i) sum += at(e, i, k) * a[i * nn + j];
      p[j * mm + k] = sum;
    }
  }
  for (std::size_t k = 0; k < mm; ++k) {
    double sum = 0.0;
    for (std::size_t j = 0; j < nn; ++j) sum += p[j * mm + k] * b[j];
    // An infinity or NaN from any earlier step surfaces in this sum, so the steps before need no
    // check of their own.
    if (!std::isfinite(sum)) return fail();
    result.x[k] = sum;
  }
  return result;
}

LeastSquaresResult pseudoInverse(const std::vector<std::vector<double>>& a,
                                 std::span<const double> b, double tolerance) {
  const int m = static_cast<int>(a.size());
  const int n = static_cast<int>(b.size());
  std::vector<double> flat;
  flat.reserve(a.size() * b.size());
  for (const auto& row : a) {
    if (row.size() != b.size())
      throw std::invalid_argument("pseudoInverse: the matrix and the observations do not match");
    flat.insert(flat.end(), row.begin(), row.end());
  }
  return pseudoInverse(n, m, flat, b, tolerance);
}

}  // namespace difral
