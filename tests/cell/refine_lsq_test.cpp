/*
 * Tests the least squares refinement from the packed matrix inversion up to the window command.
 * Most fits use lines computed from a known cell, start 0.5 % off and must come back to it; others
 * pin the report text, the stop messages and the treatment of weights. The window tests fill a
 * grid, read it into parameters and check when corrected weights are written back, which must wait
 * until the rows have been accepted.
 */
#include "cell/refine_lsq.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cell/refine_commands.h"
#include "refine_fixture.h"

namespace difral::cell {
namespace {

using namespace fixture;
using testing::ScriptedUi;

// The first three entries are lengths, held to 1e-5, and the rest angles in degrees, held to 1e-4.
// A silicon start is about 0.027 too long, so a fit that did nothing would fail by a wide margin.
void expectCell(const CellParameters& got, const CellParameters& want, const std::string& name) {
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_NEAR(got[i], want[i], i < 3 ? 1e-5 : 1e-4) << name << " parameter " << i;
}

TEST(LeastSquares, EveryCellTypeRefinesBackFromHalfAPercentOff) {
  for (const auto& c : cellCases()) {
    ScriptedUi ui;
    const RefinementOutcome out = leastSquaresRefinement(paramsOf(c), ui);
    ASSERT_FALSE(out.stop) << c.name << ": " << *out.stop;
    expectCell(out.cell, c.cell, c.name);
    EXPECT_FALSE(hasLine(ui, "Error flag in matrix inversion...")) << c.name;
  }
}

TEST(LeastSquares, ThetaAndDDataGiveTheCellOfTwoThetaData) {
  // The triclinic case leaves all six parameters free, so an error in converting theta or d cannot
  // hide behind a cell type constraint.
  const CellCase c = cellCases()[7];
  for (DataType type : {DataType::Theta, DataType::D}) {
    ScriptedUi ui;
    const RefinementOutcome out = leastSquaresRefinement(paramsOf(c, type), ui);
    ASSERT_FALSE(out.stop);
    expectCell(out.cell, c.cell, std::string(inputLabel(type)));
    EXPECT_TRUE(hasLine(ui, "Input data " + std::string(inputLabel(type))));
  }
}

TEST(LeastSquares, ZeroShiftOfATenthIsFound) {
  CellCase c = cellCases()[0];
  c.refine[7] = true;
  ScriptedUi ui;
  const RefinementOutcome out = leastSquaresRefinement(paramsOf(c, DataType::TwoTheta, 0.1), ui);
  ASSERT_FALSE(out.stop);
  // The zero is real minus measured: the rows were raised by 0.1 in 2 theta, so the correction
  // that restores them is -0.1.
  EXPECT_NEAR(out.zero, -0.1, 1e-7);
  EXPECT_NEAR(out.cell[0], 5.431144, 1e-6);
  EXPECT_TRUE(hasLine(ui, "zero error (2theta real - 2theta measured) = -0.1000(0.0000)"));
}

TEST(LeastSquares, ReportHasTheDocumentedLines) {
  CellCase c = cellCases()[0];
  RefinementParams p = paramsOf(c);
  // Five rows are the fewest accepted, and too few for M(20), which gives the closing message
  // checked below. The start is 5.431144 * 1.005 = 5.4583, with reciprocal 0.1832.
  p.rows = rowsOf(c.cell, {{1, 1, 1}, {2, 2, 0}, {3, 1, 1}, {4, 0, 0}, {3, 3, 1}}, kCuKa1,
                  DataType::TwoTheta);
  ScriptedUi ui;
  ASSERT_FALSE(leastSquaresRefinement(p, ui).stop);
  const auto lines = ui.lines();
  const std::vector<std::string> expected = {
      "-------------------------------------------------",
      "Starting values: direct and reciprocal values of the parameters:",
      "  5.4583           0.1832  ",
      "  5.4583           0.1832  ",
      "  5.4583           0.1832  ",
      " 90.0000          90.0000  ",
      " 90.0000          90.0000  ",
      " 90.0000          90.0000  ",
      "162.6193           0.0061  ",
      "-------------------------------------------------",
      "Summary of work...",
      "Input data 2 theta; degrees",
      "number of points 5",
      "Constraints applied in refinement :Cubic",
      "-------------------------------------------------",
      "-------------------------------------------------",
      "Results :",
      "  5.43114(0.00000)         0.18412  ",
      "  5.43114(0.00000)         0.18412  ",
      "  5.43114(0.00000)         0.18412  ",
      " 90.00000(0.00000)        90.00000  ",
      " 90.00000(0.00000)        90.00000  ",
      " 90.00000(0.00000)        90.00000  ",
      "cell volume : 160.20422  ",
      "lambda =   1.54059(0.00000)",
      "zero error (2theta real - 2theta measured) = 0.0000(0.0000)",
      "-------------------------------------------------",
      "  H   K   L  2theta  zero corr. 2th.calc. diff.2th.  d calc.   d exp.    diff.d      weight",
      "  1   1   1  28.4412   28.4412   28.4412    0.0000    3.1357    3.1357    0.0000      "
      "1.00000",
  };
  // Stops the test before the loop could index past a shorter report. Only the head and the last
  // two lines are compared; the remaining table rows are left open.
  ASSERT_GE(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
  EXPECT_EQ(lines[lines.size() - 2], "M(20) needs 20 indexed lines");
  EXPECT_EQ(lines.back(), "-------------------------------------------------");
}

TEST(LeastSquares, ChecksStopWithTheirMessages) {
  const RefinementParams good = paramsOf(cellCases()[0]);
  struct Case {
    std::function<void(RefinementParams&)> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](RefinementParams& p) { p.cell[3] = 181; },
       "Incorrect starting cell parameters. Try again."},
      {[](RefinementParams& p) { p.cell[0] = 0; },
       "Incorrect starting cell parameters. Try again."},
      {[](RefinementParams& p) { p.wavelength = 5.1; }, "Wrong wavelength..."},
      {[](RefinementParams& p) { p.cycles = 0; }, "Inconsistent value in the Steps field..."},
      {[](RefinementParams& p) { p.cycles = 1001; }, "Inconsistent value in the Steps field..."},
      {[](RefinementParams& p) { p.rows.resize(4); }, std::string(kNotEnoughData)},
      {[](RefinementParams& p) { p.dataType = DataType::Energy; },
       "Energy data: use least squares, energy dispersive data."},
  };
  for (const auto& c : cases) {
    RefinementParams p = good;
    c.change(p);
    ScriptedUi ui;
    const RefinementOutcome out = leastSquaresRefinement(p, ui);
    ASSERT_TRUE(out.stop) << c.message;
    EXPECT_EQ(*out.stop, c.message);
    // The checks run before the first report line, so a refused input leaves the output empty.
    EXPECT_TRUE(ui.lines().empty()) << c.message;
  }
}

TEST(LeastSquares, OneCycleMakesNoCorrection) {
  RefinementParams p = paramsOf(cellCases()[0]);
  p.cycles = 1;
  ScriptedUi ui;
  const RefinementOutcome out = leastSquaresRefinement(p, ui);
  // The start of 5.4583 must come back unchanged, not the true 5.4311: at least two cycles are
  // needed before a correction shows in the result.
  EXPECT_NEAR(out.cell[0], p.cell[0], 1e-9);
}

TEST(LeastSquares, NoFlagReportsNothingToDoAndTheMatrixOncePerCycle) {
  RefinementParams p = paramsOf(cellCases()[0]);
  // Clears all eight flags. This is no stop: the run goes through its four cycles, reports the
  // failed inversion in each and returns the starting cell.
  p.refine = {};
  p.cycles = 4;
  ScriptedUi ui;
  const RefinementOutcome out = leastSquaresRefinement(p, ui);
  ASSERT_FALSE(out.stop);
  EXPECT_TRUE(hasLine(ui, "Nothing to do...No refinement selected..."));
  EXPECT_EQ(countLines(ui, "Error flag in matrix inversion..."), 4);
  EXPECT_NEAR(out.cell[0], p.cell[0], 1e-5);
}

// A tetragonal c refined alone leaves a where it was.
TEST(LeastSquares, TetragonalCAloneDoesNotRefineA) {
  const CellCase c = cellCases()[2];
  RefinementParams p = paramsOf(c);
  // Replaces the shifted start from paramsOf, in which a is also 0.5 % too long. With a held
  // fixed, that error would otherwise be pushed into c.
  p.cell = c.cell;
  p.cell[2] *= 1.005;
  p.refine = {false, false, true};
  ScriptedUi ui;
  const RefinementOutcome out = leastSquaresRefinement(p, ui);
  EXPECT_DOUBLE_EQ(out.cell[0], c.cell[0]);
  EXPECT_NEAR(out.cell[2], c.cell[2], 1e-5);
}

// An outlier with weight 0 takes no part in the fit nor in the deviations.
TEST(LeastSquares, ZeroWeightRowsLeaveTheDeviationsAlone) {
  const CellCase c = cellCases()[5];
  RefinementParams p = paramsOf(c);
  // Shifts every third row by 0.01, down for even and up for odd indices (row 0 down, row 3 up,
  // row 6 down). With exact data the deviations would print as zero and the comparison would prove
  // little.
  for (std::size_t i = 0; i < p.rows.size(); i += 3) p.rows[i].value += 0.01 * (i % 2 ? 1 : -1);
  auto resultLines = [](const RefinementParams& params) {
    ScriptedUi ui;
    leastSquaresRefinement(params, ui);
    std::vector<std::string> out;
    const auto lines = ui.lines();
    auto at = std::find(lines.begin(), lines.end(), "Results :");
    // Takes the heading and the six parameter lines with their deviations, which must match as
    // text.
    return std::vector<std::string>(at, at + 7);
  };
  const auto without = resultLines(p);
  RefinementParams withOutlier = p;
  withOutlier.rows.push_back({1, 1, 1, p.rows[0].value + 3, 0});
  EXPECT_EQ(resultLines(withOutlier), without);
}

TEST(LeastSquares, TooFewWeightedRowsGoToTheGeneralError) {
  RefinementParams p = paramsOf(cellCases()[0]);
  // The rows remain, so the count check passes, but one weighted row against one free parameter
  // leaves 1 - 1 = 0 surplus observations. The run still goes on to print its results.
  for (std::size_t i = 1; i < p.rows.size(); ++i) p.rows[i].weight = 0;
  ScriptedUi ui;
  leastSquaresRefinement(p, ui);
  EXPECT_TRUE(hasLine(ui, "Error in least squares general routine..."));
  EXPECT_TRUE(hasLine(ui, "Results :"));
}

// The matrix is symmetric, stored as its upper triangle and overwritten by its inverse. A return
// of 0 means success; otherwise it is the position, counted from 1, of the pivot that failed.
TEST(InvertPacked, InvertsAndReportsTheFailingPivot) {
  // [[4, 2, 0], [2, 3, 1], [0, 1, 2]] packed by rows.
  std::vector<double> a = {4, 2, 0, 3, 1, 2};
  ASSERT_EQ(invertPacked(a, 3), 0);
  // The determinant is 4 * 5 - 2 * 4 = 12, so the first inverse element is 5/12.
  const double det = 4 * (3 * 2 - 1) - 2 * (2 * 2 - 0);
  const std::vector<double> inverse = {5 / det, -4 / det, 2 / det, 8 / det, -4 / det, 8 / det};
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], inverse[i], 1e-12) << i;

  std::vector<double> one = {4};
  EXPECT_EQ(invertPacked(one, 1), 0);
  EXPECT_DOUBLE_EQ(one[0], 0.25);
  std::vector<double> empty;
  // Order 0 counts as a failure, not as a trivially inverted matrix.
  EXPECT_EQ(invertPacked(empty, 0), 1);
  // Second pivot 1 - 1 = 0 at packed position 3.
  std::vector<double> singular = {1, 1, 1};
  EXPECT_EQ(invertPacked(singular, 2), 3);
}

TEST(RefinementParams, WindowRowsAndWeights) {
  Workbench wb;
  setDataType(wb, DataType::TwoTheta);
  const char* rows[][5] = {
      {"1", "1", "1", "28.44", "-2"}, {"2", "2", "0", "47.3", ""}, {"3", "1", "1.4", "56.12", "1"}};
  for (long r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) wb.dataGrid.setText(r + 1, c + 1, rows[r][c]);
  // Under this rule a negative weight and a blank one both read as 0, and the index 1.4 becomes 1.
  RefinementParams p = refinementParams(wb, WeightRule::Refinement);
  ASSERT_EQ(p.rows.size(), 3u);
  EXPECT_EQ(p.rows[0].weight, 0);
  EXPECT_EQ(p.rows[1].weight, 0);
  EXPECT_EQ(p.rows[2].l, 1);
  // The grid changes only once the refinement has read the rows.
  EXPECT_EQ(wb.dataGrid.text(1, kColWeight), "-2");
  p.rowsRead();
  EXPECT_EQ(wb.dataGrid.text(1, kColWeight), "0");
  EXPECT_EQ(wb.dataGrid.text(2, kColWeight), "");
  // The search rule differs for blanks: row 2 now reads as 1, and its rowsRead writes that into
  // the grid, whereas the refinement rule left the cell blank.
  p = refinementParams(wb, WeightRule::Search);
  EXPECT_EQ(p.rows[1].weight, 1);
  p.rowsRead();
  EXPECT_EQ(wb.dataGrid.text(2, kColWeight), "1");

  // A row with only one index missing is an error, not a row to skip.
  wb.dataGrid.setText(2, kColK, "");
  EXPECT_THROW(refinementParams(wb, WeightRule::Refinement), std::runtime_error);
}

TEST(RefinementParams, AStoppedCommandLeavesTheWeights) {
  Workbench wb;
  for (long r = 1; r <= 6; ++r)
    for (int c = 1; c <= 5; ++c) wb.dataGrid.setText(r, c, c == 5 ? "-1" : "1");
  // 7 is refused as a wavelength, so the first command stops before the write-back and -1
  // survives. The second, with 1.54, gets past the checks and turns it into 0.
  wb.panel.wavelengthText = "7";
  ScriptedUi ui;
  leastSquaresCommand(wb, ui);
  EXPECT_EQ(ui.lines(), std::vector<std::string>{"Wrong wavelength..."});
  EXPECT_EQ(wb.dataGrid.text(1, kColWeight), "-1");
  wb.panel.wavelengthText = "1.54";
  leastSquaresCommand(wb, ui);
  EXPECT_EQ(wb.dataGrid.text(1, kColWeight), "0");
}

TEST(LeastSquaresCommand, TooFewRowsInTheWindow) {
  Workbench wb;
  for (long r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) wb.dataGrid.setText(r, c, "1");
  ScriptedUi ui;
  leastSquaresCommand(wb, ui);
  EXPECT_EQ(ui.lines(), std::vector<std::string>{std::string(kNotEnoughData)});
  // The busy state must be released once even though the command stopped early.
  EXPECT_EQ(ui.busyOn, 1);
  EXPECT_EQ(ui.busyOff, 1);
}

TEST(LeastSquaresCommand, PeaksWithoutIndicesAreToldToBeIndexedFirst) {
  Workbench wb;
  // Only the value column is filled. Compared with the test above, where indices are present, the
  // shortage message is followed by the advice to index first.
  for (long r = 1; r <= 6; ++r) wb.dataGrid.setText(r, kColValue, "28.44");
  ScriptedUi ui;
  leastSquaresCommand(wb, ui);
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{std::string(kNotEnoughData),
                                                  std::string(kIndexFirst)}));
}

}  // namespace
}  // namespace difral::cell
