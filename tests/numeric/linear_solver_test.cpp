#include "numeric/linear_solver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace difral {
namespace {

// The power matrix of a degree-p polynomial: row k holds x^k for every observation.
std::vector<std::vector<double>> powers(const std::vector<double>& xs, int degree) {
  std::vector<std::vector<double>> a(static_cast<std::size_t>(degree + 1));
  for (int k = 0; k <= degree; ++k)
    for (double x : xs) a[static_cast<std::size_t>(k)].push_back(std::pow(x, k));
  return a;
}

TEST(PseudoInverse, FitsTheParabolaThroughThreePoints) {
  const std::vector<double> xs = {-1, 0.5, 2};
  std::vector<double> ys;
  for (double x : xs) ys.push_back(1 + 2 * x + 3 * x * x);
  const auto r = pseudoInverse(powers(xs, 2), ys, 1e-10);
  ASSERT_FALSE(r.failed);
  EXPECT_NEAR(r.x[0], 1, 1e-12);
  EXPECT_NEAR(r.x[1], 2, 1e-12);
  EXPECT_NEAR(r.x[2], 3, 1e-12);
}

TEST(PseudoInverse, LeastSquaresLineThroughScatteredPoints) {
  // y = 2 + 0.5 x with residuals +1, -1, -1, +1 has the same fit.
  const std::vector<double> xs = {0, 1, 2, 3};
  const std::vector<double> ys = {3, 1.5, 2, 4.5};
  const auto r = pseudoInverse(powers(xs, 1), ys, 1e-10);
  ASSERT_FALSE(r.failed);
  EXPECT_NEAR(r.x[0], 2, 1e-12);
  EXPECT_NEAR(r.x[1], 0.5, 1e-12);
}

TEST(PseudoInverse, SumsThroughThePseudoInverseMatrixBitForBit) {
  // x is P^T b with P = A^T N^-1 formed first; summing A b first instead changes the last bits.
  const std::vector<double> xs = {0.5, 1.25, 2.0, 3.5, 4.0};
  const std::vector<double> ys = {1.1, 2.3, 2.9, 4.2, 5.6};
  const auto r = pseudoInverse(powers(xs, 2), ys, 1e-10);
  ASSERT_FALSE(r.failed);
  EXPECT_EQ(r.x[0], 0x1.90b92b14a9918p-1);
  EXPECT_EQ(r.x[1], 0x1.e4ea5e66e27e8p-1);
  EXPECT_EQ(r.x[2], 0x1.7065cb4903570p-5);
}

TEST(PseudoInverse, DegenerateSystemFailsWithZeros) {
  // Two equal rows: the second pivot vanishes.
  const std::vector<std::vector<double>> a = {{1, 1, 1}, {1, 2, 3}, {1, 2, 3}};
  const std::vector<double> b = {1, 2, 3};
  const auto r = pseudoInverse(a, b, 1e-10);
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.x, std::vector<double>(3, 0.0));
}

TEST(PseudoInverse, PivotBelowToleranceFails) {
  // Well posed, but the first pivot (sum of squares 3) is below the tolerance asked for.
  const auto r = pseudoInverse(powers({1, 2, 3}, 1), std::vector<double>{1, 2, 3}, 100);
  EXPECT_TRUE(r.failed);
}

TEST(PseudoInverse, SingleUnknownIsTheProjection) {
  // m = 1: x = sum a b / sum a^2, and the tolerance is never looked at.
  const std::vector<std::vector<double>> a = {{1, 2, 3}};
  const auto r = pseudoInverse(a, std::vector<double>{2, 3, 7}, 1e9);
  ASSERT_FALSE(r.failed);
  EXPECT_DOUBLE_EQ(r.x[0], (2 + 6 + 21) / 14.0);
  const std::vector<std::vector<double>> zero = {{0, 0}};
  EXPECT_TRUE(pseudoInverse(zero, std::vector<double>{1, 2}, 0).failed);
}

TEST(PseudoInverse, PivotSearchHandlesAZeroLeadingEntry) {
  // The normal matrix [[0,0,1],...] style: unknown 0 never appears in the first observations.
  const std::vector<std::vector<double>> a = {{0, 0, 1, 1}, {1, 1, 0, 1}, {1, -1, 1, 0}};
  // x = (1, 2, 3): b_j = sum_k a[k][j] x_k.
  const std::vector<double> b = {5, -1, 4, 3};
  const auto r = pseudoInverse(a, b, 1e-12);
  ASSERT_FALSE(r.failed);
  EXPECT_NEAR(r.x[0], 1, 1e-12);
  EXPECT_NEAR(r.x[1], 2, 1e-12);
  EXPECT_NEAR(r.x[2], 3, 1e-12);
}

TEST(PseudoInverse, MismatchedSizesThrow) {
  const std::vector<double> flat = {1, 2, 3};
  EXPECT_THROW(pseudoInverse(2, 2, flat, std::vector<double>{1, 2}, 0), std::invalid_argument);
}

}  // namespace
}  // namespace difral
