/*
 * Runs the Newton refinement on cells whose true values are known and checks the cell it returns,
 * the report it prints and the messages that stop it. The fixture turns a known cell into
 * parameters; a run returns an outcome, whose stop is empty on success, and writes its report
 * lines to a ScriptedUi. The last test covers smallestSum alone, on plain lists.
 */
#include "cell/refine_newton.h"

#include <gtest/gtest.h>

#include "cell/refine_commands.h"
#include "refine_fixture.h"

namespace difral::cell {
namespace {

using namespace fixture;
using testing::ScriptedUi;

TEST(Newton, EveryCellTypeRefinesBackFromHalfAPercentOff) {
  for (const auto& c : cellCases()) {
    ScriptedUi ui;
    const RefinementOutcome out = newtonRefinement(paramsOf(c), ui);
    // The streamed text is evaluated only when the assertion fails, so stop is dereferenced only
    // when it holds a message.
    ASSERT_FALSE(out.stop) << c.name << ": " << *out.stop;
    for (std::size_t i = 0; i < 6; ++i)
      EXPECT_NEAR(out.cell[i], c.cell[i], i < 3 ? 1e-5 : 1e-4) << c.name << " parameter " << i;
    EXPECT_EQ(countLines(ui, "Results with minimum  sq. deviation:"), 1);
  }
}

TEST(Newton, ZeroShiftSettlesAtMinusATenth) {
  CellCase c = cellCases()[1];
  c.refine[7] = true;
  ScriptedUi ui;
  // The data are shifted by +0.1 and the zero error is real minus measured, so the refinement must
  // return -0.1 and still find the true a.
  const RefinementOutcome out = newtonRefinement(paramsOf(c, DataType::TwoTheta, 0.1), ui);
  ASSERT_FALSE(out.stop);
  EXPECT_NEAR(out.zero, -0.1, 1e-6);
  EXPECT_NEAR(out.cell[0], c.cell[0], 1e-5);
  EXPECT_TRUE(hasLine(ui, "zero error (2theta real - 2theta measured) = -0.1000"));
}

TEST(Newton, DDataGiveTheCellOfTwoThetaData) {
  const CellCase c = cellCases()[6];
  ScriptedUi ui;
  const RefinementOutcome out = newtonRefinement(paramsOf(c, DataType::D), ui);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(out.cell[i], c.cell[i], i < 3 ? 1e-5 : 1e-4);
}

TEST(Newton, OneLinePerCycleAndTheReport) {
  RefinementParams p = paramsOf(cellCases()[0]);
  p.cycles = 1;
  ScriptedUi ui;
  ASSERT_FALSE(newtonRefinement(p, ui).stop);
  const auto lines = ui.lines();
  long cycles = 0;
  // rfind at position 0 tests for a prefix; the bool adds 0 or 1.
  for (const auto& l : lines) cycles += l.rfind("sq. dev. at cycle 1  ", 0) == 0;
  EXPECT_EQ(cycles, 1);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "-------------------------------------------------");
  EXPECT_EQ(lines[1], "-------------------------------------------------");
  EXPECT_EQ(lines[2], "Direct and reciprocal values of the parameters:");
  EXPECT_TRUE(hasLine(ui, "lambda = 1.5405929"));
  EXPECT_TRUE(hasLine(ui, std::string(kTableHeader)));
}

TEST(Newton, ChecksStopWithTheirMessages) {
  struct Case {
    std::function<void(RefinementParams&)> change;
    std::string message;
    // True when the cell report comes out before the stop: here that is the empty selection alone,
    // so the other checks must run before that report.
    bool cellReported;
  };
  const std::vector<Case> cases = {
      {[](RefinementParams& p) { p.cell[0] = -1; }, std::string(kBadStartCell), false},
      {[](RefinementParams& p) { p.wavelength = -1; }, "Wrong wavelength...", false},
      {[](RefinementParams& p) { p.cycles = 0; }, "Inconsistent value in the Steps field...",
       false},
      {[](RefinementParams& p) { p.rows.resize(4); }, std::string(kNotEnoughData), false},
      {[](RefinementParams& p) { p.dataType = DataType::Energy; }, std::string(kEnergyRefused),
       false},
      {[](RefinementParams& p) { p.refine = {}; }, "Nothing to do...No refinement selected...",
       true},
  };
  for (const auto& c : cases) {
    RefinementParams p = paramsOf(cellCases()[0]);
    p.cycles = 2000;  // no upper bound here
    // Applied last, so that the case with 0 cycles overrides the 2000 above.
    c.change(p);
    ScriptedUi ui;
    const RefinementOutcome out = newtonRefinement(p, ui);
    ASSERT_TRUE(out.stop) << c.message;
    EXPECT_EQ(*out.stop, c.message);
    EXPECT_EQ(hasLine(ui, "Direct and reciprocal values of the parameters:"), c.cellReported);
  }
}

TEST(Newton, CommandReportsTheStopInTheWindow) {
  Workbench wb;
  ScriptedUi ui;
  newtonCommand(wb, ui);
  EXPECT_EQ(ui.lines(), std::vector<std::string>{std::string(kNotEnoughData)});
}

TEST(SmallestSum, TakesTheFirstOfTheSmallest) {
  // The result is a zero-based index. The dip to 3 at index 1 must not end the search before the 2
  // at index 3.
  EXPECT_EQ(smallestSum({5, 3, 4, 2, 6}), 3u);
  EXPECT_EQ(smallestSum({1, 3, 2, 4}), 0u);
  EXPECT_EQ(smallestSum({4, 3, 2, 1}), 3u);
  EXPECT_EQ(smallestSum({2, 1, 1}), 1u);
  EXPECT_EQ(smallestSum({7}), 0u);
}

}  // namespace
}  // namespace difral::cell
