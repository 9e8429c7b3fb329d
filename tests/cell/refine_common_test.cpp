/*
 * Checks the step that turns a direct cell into its reciprocal one and reports both before a fit.
 * A cubic cell pins the numbers and printed lines. A cell that cannot exist then goes through the
 * four refinement routines under one common signature, and each must hand back a stop message.
 */
#include "cell/refine_common.h"

#include <gtest/gtest.h>

#include <functional>

#include "cell/refine_ed.h"
#include "cell/refine_lsq.h"
#include "cell/refine_newton.h"
#include "cell/refine_search.h"
#include "refine_fixture.h"

namespace difral::cell {
namespace {

using namespace fixture;
using testing::ScriptedUi;

TEST(StartingCells, ReportsBothCellsUnderTheHeading) {
  ScriptedUi ui;
  const Conversion start = startingCells({5, 5, 5, 90, 90, 90}, "Heading:", ui);
  ASSERT_FALSE(start.failed);
  EXPECT_DOUBLE_EQ(start.from.volume, 125);
  EXPECT_DOUBLE_EQ(start.result.cell[0], 0.2);
  EXPECT_DOUBLE_EQ(start.result.volume, 1.0 / 125);
  const auto lines = ui.lines();
  // Separator, heading, six parameters and the volume make nine lines, so index 8 is the volume.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], kSeparator);
  EXPECT_EQ(lines[1], "Heading:");
  EXPECT_EQ(lines[2], "  5.0000           0.2000  ");
  EXPECT_EQ(lines[8], "125.0000           0.0080  ");
}

// Angles that close no cell (three of 150 degrees) stop every refinement before it starts,
// with nothing of the cells reported.
TEST(StartingCells, ACellWithoutVolumeStopsEveryRefinement) {
  const std::function<RefinementOutcome(const RefinementParams&, ReportSink&)> refinements[] = {
      leastSquaresRefinement, newtonRefinement, energyDispersiveRefinement,
      [](const RefinementParams& p, ReportSink& r) { return multidimensionalSearch(p, r, {}); }};
  CellCase c = cellCases().back();
  for (const auto& refine : refinements) {
    RefinementParams params = paramsOf(c);
    // Each angle is below 180, but 1 - 3 cos^2 + 2 cos^3 gives 1 - 2.25 - 1.30 = -2.55, and a
    // squared volume cannot be negative.
    params.cell = {5.2, 6.3, 7.1, 150, 150, 150};
    ScriptedUi ui;
    const RefinementOutcome out = refine(params, ui);
    ASSERT_TRUE(out.stop);
    EXPECT_EQ(*out.stop, "Error in computing the reciproc cell.");
    for (const std::string& line : ui.lines()) EXPECT_EQ(line.find("5.2000"), std::string::npos);
  }
}

}  // namespace
}  // namespace difral::cell
