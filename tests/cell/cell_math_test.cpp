/*
 * Computes the volume of a cell and its reciprocal cell, with the volume handed from the first
 * step to the second. Angles that can't form a cell make the volume throw, while the reciprocal
 * cell flags each failed angle and leaves the reporting to a separate call. Lengths are compared
 * within a tolerance, but right angles must come out exact.
 */
#include "cell/cell_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/scripted_ui.h"

namespace difral::cell {
namespace {

using testing::ScriptedUi;

Cell cubic(double a) { return {CellType::Cubic, {a, a, a, 90, 90, 90}}; }

TEST(CellVolume, CubicHexagonalAndImpossibleAngles) {
  EXPECT_NEAR(cellVolume(cubic(5)), 125, 1e-9);
  // The volume is a * a * c * sin 120, and sin 120 is sqrt(3) / 2.
  EXPECT_NEAR(cellVolume({CellType::Hexagonal, {3.2, 3.2, 5, 90, 90, 120}}),
              3.2 * 3.2 * 5 * std::sqrt(3) / 2, 1e-9);
  // Alpha and beta add up to 20, less than gamma at 170, so the three edges can't meet in space
  // and the squared volume is negative.
  EXPECT_THROW(cellVolume({CellType::Triclinic, {5, 5, 5, 10, 10, 170}}), std::domain_error);
}

TEST(ReciprocalCell, CubicAnglesAreLiftedToExactlyNinety) {
  const auto r = reciprocalCell(cubic(5), 125);
  ASSERT_FALSE(r.failed);
  EXPECT_EQ(r.cell.type, CellType::Cubic);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.cell.parameters[i], 0.2, 1e-15);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(r.cell.parameters[i], 90.0);
  EXPECT_DOUBLE_EQ(r.inverseVolume, 0.008);
  EXPECT_EQ(r.angleFailed, (std::array<bool, 3>{}));
}

TEST(ReciprocalCell, HexagonalGammaStarIsSixtyAndTheInverseGivesTheCellBack) {
  const Cell hexagonal{CellType::Hexagonal, {3.2, 3.2, 5, 90, 90, 120}};
  const auto r = reciprocalCell(hexagonal, cellVolume(hexagonal));
  ASSERT_FALSE(r.failed);
  // Gamma* is 180 - 120 = 60, and a* is 1 / (a sin 120), not simply 1 / a.
  EXPECT_EQ(r.cell.gamma(), 60.0);
  EXPECT_NEAR(r.cell.a(), 1 / (3.2 * std::sqrt(3) / 2), 1e-9);
  EXPECT_NEAR(r.cell.c(), 0.2, 1e-12);
  const auto back = reciprocalCell(r.cell, cellVolume(r.cell));
  // Two passes add up their small angle shifts, so the tolerance is wider than for one pass.
  EXPECT_NEAR(back.cell.a(), 3.2, 1e-4);
  EXPECT_NEAR(back.cell.c(), 5, 1e-4);
  EXPECT_NEAR(back.cell.gamma(), 120, 1e-4);
}

TEST(ReciprocalCell, AngleWithoutArccosineIsFlaggedAndReported) {
  // Angles that make no cell: the cosine of alpha* is far below -1.
  const auto r = reciprocalCell({CellType::Triclinic, {5, 5, 5, 10, 10, 170}}, 1);
  // The volume is given as 1 because cellVolume throws for these angles. Failed angles alone don't
  // set failed; a caller has to look at angleFailed as well.
  ASSERT_FALSE(r.failed);
  // Each of the three angles fails and reads as 0, lifted like any other angle.
  for (int i = 3; i < 6; ++i) EXPECT_EQ(r.cell.parameters[i], 0.00001);
  EXPECT_EQ(r.angleFailed, (std::array<bool, 3>{true, true, true}));
  ScriptedUi ui;
  reportAngleFailures(r, ui);
  std::vector<std::string> expected;
  // Each failed angle reports three lines, so nine are expected.
  for (int i = 0; i < 3; ++i)
    for (const char* line : {kSeparator.data(), "Fatal error in ACOS function.", kSeparator.data()})
      expected.emplace_back(line);
  EXPECT_EQ(ui.lines(), expected);
}

TEST(ReciprocalCell, ZeroVolumeFails) { EXPECT_TRUE(reciprocalCell(cubic(5), 0).failed); }

TEST(IsEven, EvenAndOddIncludingNegatives) {
  EXPECT_TRUE(isEven(0));
  EXPECT_TRUE(isEven(-4));
  EXPECT_FALSE(isEven(3));
  // In C++ -3 % 2 is -1, so a test for a remainder of 1 would take -3 for even.
  EXPECT_FALSE(isEven(-3));
}

}  // namespace
}  // namespace difral::cell
