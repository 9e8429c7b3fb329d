#include "cell/cell_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/scripted_ui.h"

namespace difral::cell {
namespace {

using testing::ScriptedUi;

TEST(AsnReported, ForgivingBandAndFailure) {
  ScriptedUi ui;
  EXPECT_EQ(asnReported(1.00005, ui), 1.570796326795);
  EXPECT_TRUE(ui.lines().empty());
  EXPECT_EQ(asnReported(1.5, ui), 0);
  EXPECT_EQ(ui.lines(), std::vector<std::string>{"Fatal error in ASN function."});
}

TEST(CellVolume, CubicHexagonalAndImpossibleAngles) {
  EXPECT_NEAR(cellVolume(5, 5, 5, 90, 90, 90), 125, 1e-9);
  EXPECT_NEAR(cellVolume(3.2, 3.2, 5, 90, 90, 120), 3.2 * 3.2 * 5 * std::sqrt(3) / 2, 1e-9);
  EXPECT_THROW(cellVolume(5, 5, 5, 10, 10, 170), std::domain_error);
}

TEST(ReciprocalCell, CubicAnglesAreLiftedToExactlyNinety) {
  ScriptedUi ui;
  Cell7 cell{0, 5, 5, 5, 90, 90, 90, 125};
  const auto r = reciprocalCell(cell, ui);
  ASSERT_FALSE(r.failed);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(r.cell[i], 0.2, 1e-15);
  for (int i = 4; i <= 6; ++i) EXPECT_EQ(r.cell[i], 90.0);
  EXPECT_DOUBLE_EQ(r.cell[7], 0.008);
}

TEST(ReciprocalCell, HexagonalGammaStarIsSixtyAndTheInverseGivesTheCellBack) {
  ScriptedUi ui;
  const double v = cellVolume(3.2, 3.2, 5, 90, 90, 120);
  const auto r = reciprocalCell(Cell7{0, 3.2, 3.2, 5, 90, 90, 120, v}, ui);
  ASSERT_FALSE(r.failed);
  EXPECT_EQ(r.cell[6], 60.0);
  EXPECT_NEAR(r.cell[1], 1 / (3.2 * std::sqrt(3) / 2), 1e-9);
  EXPECT_NEAR(r.cell[3], 0.2, 1e-12);
  Cell7 star = r.cell;
  star[7] = cellVolume(star[1], star[2], star[3], star[4], star[5], star[6]);
  const auto back = reciprocalCell(star, ui);
  EXPECT_NEAR(back.cell[1], 3.2, 1e-4);
  EXPECT_NEAR(back.cell[3], 5, 1e-4);
  EXPECT_NEAR(back.cell[6], 120, 1e-4);
}

TEST(ReciprocalCell, AngleWithoutArccosineReportsAndGivesZero) {
  // Angles that make no cell: the cosine of alpha* is far below -1.
  ScriptedUi ui;
  const auto r = reciprocalCell(Cell7{0, 5, 5, 5, 10, 10, 170, 1}, ui);
  ASSERT_FALSE(r.failed);
  // Each of the three angles fails and reads as 0, lifted like any other angle.
  for (int i = 4; i <= 6; ++i) EXPECT_EQ(r.cell[i], 0.00001);
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i)
    for (const char* line : {kSeparator.data(), "Fatal error in ACOS function.", kSeparator.data()})
      expected.emplace_back(line);
  EXPECT_EQ(ui.lines(), expected);
}

TEST(ReciprocalCell, ZeroVolumeFails) {
  ScriptedUi ui;
  EXPECT_TRUE(reciprocalCell(Cell7{0, 5, 5, 5, 90, 90, 90, 0}, ui).failed);
}

TEST(Par, EvenAndOddIncludingNegatives) {
  EXPECT_TRUE(par(0));
  EXPECT_TRUE(par(-4));
  EXPECT_FALSE(par(3));
  EXPECT_FALSE(par(-3));
}

}  // namespace
}  // namespace difral::cell
