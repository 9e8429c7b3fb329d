/*
 * Fits a polynomial to the difference between observed and theoretical values of a standard, then
 * subtracts it from measured data. Pairs hold the theoretical value first and the observed one
 * second, and the polynomial runs over the observed value. A fit that can't be made gives zero
 * coefficients and two report lines, so the data pass through unchanged. The last test takes the
 * whole path, from simulated silicon lines to a refined LaB6 cell.
 */
#include "cell/calibration.h"

#include <gtest/gtest.h>

#include "cell/refine_lsq.h"
#include "refine_fixture.h"

namespace difral::cell {
namespace {

using namespace fixture;
using testing::ScriptedUi;

const std::vector<std::string> kFailure = {
    "Routine: usesStandard",
    "An error has occured...check the polynomial degree or the standard data...."};

// With fewer than two lines, end() - 2 would lie before the start, so the lines are returned as
// they are.
std::vector<std::string> lastTwo(const ScriptedUi& ui) {
  const auto lines = ui.lines();
  return lines.size() < 2 ? lines : std::vector<std::string>(lines.end() - 2, lines.end());
}

TEST(Calibration, DegreeZeroLowersEveryValueByTheMeanDifference) {
  StandardData data{{{10, 10.02}, {20, 20.03}, {30, 30.04}}, false, 0};
  ScriptedUi ui;
  const StandardCoefficients c = standardCoefficients(data, ui);
  // The differences are 0.02, 0.03 and 0.04, and a polynomial of degree 0 fitted to them is their
  // mean.
  EXPECT_NEAR(c[0], 0.03, 1e-12);
  for (std::size_t i = 1; i < c.size(); ++i) EXPECT_EQ(c[i], 0);
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{
                            "I don't check for the consistency of your data. Beware...",
                            "If the data type for standard is different from the experimental "
                            "data you'll get a mess."}));
}

TEST(Calibration, FailuresGiveZeroCoefficientsAndTwoLines) {
  // The first case has two pairs for the three coefficients of degree 2. In the singular one both
  // pairs share the observed value 10.1, which leaves the slope open. The last has enough pairs
  // for degree 0 and fails on the overran flag alone.
  const std::vector<StandardData> cases = {
      {{{10, 10.1}, {20, 20.2}}, false, 2},  // fewer pairs than coefficients
      {{{10, 10.1}, {20, 20.2}, {30, 30.3}}, false, 9},
      {{}, false, 0},
      {{{10, 10.1}, {10, 10.1}}, false, 1},  // a singular fit
      {{{10, 10.1}}, true, 0},               // the reading ran past the grid's end
  };
  for (const auto& data : cases) {
    ScriptedUi ui;
    const StandardCoefficients c = standardCoefficients(data, ui);
    EXPECT_EQ(c, StandardCoefficients{});
    EXPECT_EQ(lastTwo(ui), kFailure);
  }
}

TEST(Calibration, StraightLineThroughTwoPairsAndTheAmountSubtracted) {
  // O - T = 0.1 + 0.01 O through both pairs.
  StandardData data{{{10 - 0.2, 10}, {20 - 0.3, 20}}, false, 1};
  std::vector<double> values = {15, 25};
  ScriptedUi ui;
  correctWithStandard(values, data, ui);
  // The polynomial gives 0.1 + 0.01 * 15 = 0.25 here and 0.35 at 25.
  EXPECT_NEAR(values[0], 15 - 0.25, 1e-12);
  EXPECT_NEAR(values[1], 25 - 0.35, 1e-12);
  const auto lines = ui.lines();
  // Two warnings, a rule, a heading and one line for each of the two values.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "-------------------------------------------------");
  EXPECT_EQ(lines[3], "Correction applied to data (correction, new value):");
  // The printed correction is what was subtracted: the polynomial at the old value.
  EXPECT_EQ(lines[4], " -0.250000 14.750000");
  EXPECT_EQ(lines[5], " -0.350000 24.650000");
}

TEST(Calibration, FailedFitStillPrintsTheCorrectionLines) {
  StandardData data{{{10, 10.1}}, false, 2};
  std::vector<double> values = {15};
  ScriptedUi ui;
  correctWithStandard(values, data, ui);
  // One pair can't carry degree 2, so the coefficients are zero and the value stays as it was.
  EXPECT_EQ(values[0], 15);
  EXPECT_EQ(ui.lines().back(), "  0.000000 15.000000");
}

TEST(Calibration, StandardGridReading) {
  Workbench wb;
  wb.panel.polynomText = "-2";
  for (long r = 1; r <= 3; ++r) {
    wb.standardGrid.setText(r, 0, std::to_string(10 * r));
    wb.standardGrid.setText(r, 1, std::to_string(10 * r + 1));
  }
  StandardData data = readStandardGrid(wb);
  // The sign is dropped, and the degree actually used is written back to the panel.
  EXPECT_EQ(wb.panel.polynomText, "2");
  EXPECT_EQ(data.degree, 2);
  EXPECT_EQ(data.pairs.size(), 3u);
  EXPECT_FALSE(data.overran);

  // An empty theoretical cell in the first row: no pair at all.
  wb.standardGrid.setText(1, 0, "");
  // Reading stops at the empty first row, so the two filled rows below it yield no pairs either.
  EXPECT_TRUE(readStandardGrid(wb).pairs.empty());
}

// LaB6 measured with a scale error, corrected with a polynomial fitted to silicon lines
// measured the same way, refines to its cell.
TEST(Calibration, LaB6CorrectedWithSiliconRefinesToItsCell) {
  // The error is linear in the true angle, which makes it linear in the observed one too. A
  // polynomial of degree 1 can therefore remove it fully.
  auto error = [](double twoTheta) { return 0.04 + 0.0015 * twoTheta; };
  const CellCase silicon = cellCases()[0], lab6 = cellCases()[1];
  StandardData standard;
  standard.degree = 1;
  for (const auto& r : reflections(silicon.cell, kCuKa1, 10)) {
    const double t = valueOf(silicon.cell, r, kCuKa1, DataType::TwoTheta);
    standard.pairs.emplace_back(t, t + error(t));
  }
  RefinementParams p = paramsOf(lab6);
  for (auto& r : p.rows) r.value += error(r.value);
  ScriptedUi ui;
  const double uncorrected = leastSquaresRefinement(p, ui).cell[0];
  // Shows that the error really spoils the cell; without this, the close match below would prove
  // nothing about the correction.
  EXPECT_GT(std::fabs(uncorrected - lab6.cell[0]), 1e-3);
  p.standard = standard;
  const RefinementOutcome out = leastSquaresRefinement(p, ui);
  ASSERT_FALSE(out.stop);
  EXPECT_NEAR(out.cell[0], lab6.cell[0], 1e-5);
}

}  // namespace
}  // namespace difral::cell
