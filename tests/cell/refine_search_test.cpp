/*
 * Checks the grid search for cell parameters, from a single grid up to the command. trialValues
 * gives the values tried for one parameter, linearSearch scans their combinations and overwrites
 * the vector with the best one, and multidimensionalSearch repeats the scan with a shrinking
 * width. Vectors and flags share one order: six cell parameters, the wavelength, the zero error.
 * The scan must give exactly the result of linearSearchPlain, and cancelling, ties and sums that
 * are too large have tests of their own.
 */
#include "cell/refine_search.h"

#include <gtest/gtest.h>

#include "cell/refine_commands.h"
#include "refine_fixture.h"

namespace difral::cell {
namespace {

using namespace fixture;
using testing::ScriptedUi;

TEST(SearchTrials, GridAroundTheValueWithTheCentreExact) {
  // 10 steps on either side of the centre make 21 values, 0.2 * 0.03 / 10 = 0.0006 apart.
  const std::vector<double> a = trialValues(0, 0.2, true, 10, 0.03);
  ASSERT_EQ(a.size(), 21u);
  EXPECT_DOUBLE_EQ(a.front(), 0.2 * (1 - 0.03));
  EXPECT_DOUBLE_EQ(a.back(), 0.2 * (1 + 0.03));
  EXPECT_EQ(a[10], 0.2);
  for (std::size_t i = 1; i < a.size(); ++i) EXPECT_NEAR(a[i] - a[i - 1], 0.0006, 1e-15);

  const std::vector<double> zero = trialValues(7, 0, true, 10, 0.03);
  // The zero error has a grid of its own: steps of 0.1 / 10 = 0.01 and an absolute width, so 0.03
  // leaves 3 on either side and 7 in all.
  ASSERT_EQ(zero.size(), 7u);
  EXPECT_NEAR(zero.front(), -0.03, 1e-15);
  EXPECT_NEAR(zero.back(), 0.03, 1e-15);
  EXPECT_EQ(zero[3], 0);

  EXPECT_EQ(trialValues(0, 0.2, false, 10, 0.03), std::vector<double>{0.2});
  EXPECT_EQ(trialValues(0, 0.2, true, 10, 0), std::vector<double>{0.2});
  // Lengths and wavelengths of 0 or less are not tried; angles are.
  EXPECT_EQ(trialValues(6, 1.5, true, 2, 2).size(), 3u);
  // Width 2 gives the factors -1, 0, 1, 2 and 3: the wavelength above keeps the three positive
  // values, the angle keeps all five, 240 included.
  EXPECT_EQ(trialValues(3, 80, true, 2, 2).size(), 5u);
}

struct ScanCase {
  CellType type;
  std::size_t cellCase;
  std::array<bool, 8> flags;
  // Grid steps on either side of the centre: the triclinic case with 2 has 5^6 = 15625
  // combinations.
  long steps;
};

TEST(LinearSearch, FindsTheCombinationOfThePlainLoopNest) {
  const std::vector<ScanCase> cases = {
      {CellType::Cubic, 0, {1, 0, 0, 0, 0, 0, 1, 1}, 10},
      {CellType::Hexagonal, 3, {1, 0, 1, 0, 0, 0, 0, 1}, 6},
      {CellType::Rhombohedral, 4, {1, 0, 0, 1, 0, 0, 0, 0}, 10},
      {CellType::Orthorhombic, 5, {1, 1, 1, 0, 0, 0, 0, 1}, 5},
      {CellType::Monoclinic, 6, {1, 1, 1, 0, 1, 0, 0, 0}, 3},
      {CellType::Triclinic, 7, {1, 1, 1, 1, 1, 1, 0, 0}, 2},
  };
  for (const auto& c : cases) {
    const CellCase cell = cellCases()[c.cellCase];
    RefinementParams p = paramsOf(cell, DataType::TwoTheta, 0.02);
    const std::vector<Observation> obs = observations(p.rows, p.dataType, p.wavelength);
    SearchVector start{};
    // A reciprocal start near the truth: the reciprocal of the start cell, roughly.
    for (std::size_t i = 0; i < 3; ++i) start[i] = 1 / p.cell[i];
    for (std::size_t i = 3; i < 6; ++i) start[i] = 180 - p.cell[i];
    start[6] = kCuKa1;
    SearchVector fast = start, plain = start;
    const SearchScan a = linearSearch(c.type, fast, c.flags, c.steps, 0.03, obs);
    const SearchScan b = linearSearchPlain(c.type, plain, c.flags, c.steps, 0.03, obs);
    EXPECT_EQ(fast, plain) << kCellTypeNames[static_cast<std::size_t>(c.type)];
    EXPECT_EQ(a.best, b.best);
    // Without this, two scans that both left the start untouched would pass.
    EXPECT_NE(fast, start);
  }
}

TEST(LinearSearch, TiesGoToTheFirstCombinationAndNoSumKeepsTheValues) {
  RefinementParams p = paramsOf(cellCases()[5]);
  std::vector<Observation> obs = observations(p.rows, p.dataType, p.wavelength);
  for (auto& o : obs) o.weight = 0;
  const SearchVector start = {0.21, 0.098, 0.167, 90, 90, 90, kCuKa1, 0};
  const std::array<bool, 8> flags = {1, 1, 1, 0, 0, 0, 0, 1};
  SearchVector q = start;
  // With weights of 0 all sums are equal, so the first combination wins: the lowest value of each
  // refined grid.
  EXPECT_EQ(linearSearch(CellType::Orthorhombic, q, flags, 4, 0.03, obs).best, 0);
  EXPECT_DOUBLE_EQ(q[0], 0.21 * 0.97);
  EXPECT_DOUBLE_EQ(q[1], 0.098 * 0.97);
  EXPECT_NEAR(q[7], -0.025, 1e-15);  // steps of 0.1 / 4

  for (auto& o : obs) o.weight = 1e9;
  q = start;
  // A sum must fall below 100000 to be taken; with these weights none does, so the limit itself
  // comes back.
  EXPECT_EQ(linearSearch(CellType::Orthorhombic, q, flags, 4, 0.03, obs).best, 100000);
  EXPECT_EQ(q, start);
}

TEST(LinearSearch, CancelKeepsTheValues) {
  RefinementParams p = paramsOf(cellCases()[7]);
  const std::vector<Observation> obs = observations(p.rows, p.dataType, p.wavelength);
  const SearchVector start = {0.2, 0.16, 0.14, 97, 85, 77, kCuKa1, 0};
  SearchVector q = start;
  long calls = 0;
  const SearchScan scan = linearSearch(CellType::Triclinic, q, {1, 1, 1, 1, 1, 1, 0, 0}, 6, 0.03,
                                       obs, [&calls](std::int64_t, std::int64_t total) {
                                         EXPECT_EQ(total, 13 * 13 * 13 * 13 * 13 * 13);
                                         // The first call lets the scan go on and the second stops
                                         // it, so the scan is cut off after it has begun, and a
                                         // partial best must not be written back.
                                         return ++calls < 2;
                                       });
  EXPECT_TRUE(scan.cancelled);
  EXPECT_EQ(q, start);
}

TEST(Search, CellsEndWithinTheirLastGridStep) {
  for (const auto& c : cellCases()) {
    RefinementParams p = paramsOf(c);
    const bool low = c.type == CellType::Monoclinic || c.type == CellType::Triclinic;
    // cycles is the number of grid steps on either side, not of passes. With six parameters
    // refined, 3 gives 7^6 = 117649 combinations a pass, where 10 would give 21^6 = 85766121; the
    // two extra rounds make up for the coarser grid.
    p.cycles = low ? 3 : 10;
    p.rounds = low ? 5 : 3;
    ScriptedUi ui;
    const RefinementOutcome out = multidimensionalSearch(p, ui, {});
    ASSERT_FALSE(out.stop) << c.name << ": " << *out.stop;
    // The last cycle's step relative to a value.
    double w = 0.03;
    // There are rounds + 1 passes and pass i divides the width by i: 3 rounds end at 0.03 / 24 =
    // 0.00125, which 10 steps split into 0.000125.
    for (long i = 1; i <= p.rounds + 1; ++i) w /= static_cast<double>(i);
    const double step = w / static_cast<double>(p.cycles);
    for (std::size_t i = 0; i < 6; ++i)
      EXPECT_NEAR(out.cell[i], c.cell[i], step * c.cell[i]) << c.name << " parameter " << i;
  }
}

TEST(LinearSearch, WidthZeroEvaluatesTheCurrentValuesOnce) {
  RefinementParams p = paramsOf(cellCases()[5]);
  const std::vector<Observation> obs = observations(p.rows, p.dataType, p.wavelength);
  const SearchVector start = {0.21, 0.098, 0.167, 90, 90, 90, kCuKa1, 0};
  const std::array<bool, 8> flags = {1, 1, 1, 0, 0, 0, 1, 1};
  // With width 0 a set flag adds no trial values.
  EXPECT_EQ(combinations(CellType::Orthorhombic, start, flags, 10, 0), 1);
  SearchVector q = start, plain = start;
  const SearchScan scan = linearSearch(CellType::Orthorhombic, q, flags, 10, 0, obs);
  EXPECT_EQ(q, start);
  EXPECT_EQ(scan.best, linearSearchPlain(CellType::Orthorhombic, plain, flags, 10, 0, obs).best);
  // Shows that the one combination was evaluated, as 100000 is what comes back when no sum is
  // accepted.
  EXPECT_LT(scan.best, 100000);
}

TEST(Search, CancelledSearchKeepsTheCellAndSaysSo) {
  RefinementParams p = paramsOf(cellCases()[7]);
  p.cycles = 40;  // 81^6 combinations a cycle
  ScriptedUi ui;
  const RefinementOutcome out =
      multidimensionalSearch(p, ui, [](std::int64_t, std::int64_t) { return false; });
  EXPECT_TRUE(out.cancelled);
  // A cancelled run is not a stop: cancelled is set, stop stays empty, and the report ends with
  // its own line.
  EXPECT_FALSE(out.stop);
  EXPECT_EQ(out.cell, p.cell);
  EXPECT_TRUE(hasLine(ui, "This search tries 282429536481 combinations."));
  EXPECT_EQ(ui.lines().back(), "The search was cancelled; the cell keeps its values.");
}

TEST(Search, AScanTooLargeToCountStops) {
  RefinementParams p = paramsOf(cellCases()[7]);
  p.cycles = 100000;  // 200001^6 combinations
  ScriptedUi ui;
  // The count, about 6.4e31, is beyond a 64-bit integer, so the search must stop before it scans
  // anything.
  const RefinementOutcome out = multidimensionalSearch(p, ui, {});
  ASSERT_TRUE(out.stop);
  EXPECT_EQ(*out.stop, "Unexpected error in mnuSearchparam routine.");
}

TEST(Search, ReportOfFourCycles) {
  RefinementParams p = paramsOf(cellCases()[0]);
  ScriptedUi ui;
  ASSERT_FALSE(multidimensionalSearch(p, ui, {}).stop);
  for (int i = 1; i <= 4; ++i)
    EXPECT_TRUE(hasLine(ui, "Results obtained after " + std::to_string(i) + " cycle(s) :"));
  EXPECT_EQ(countLines(ui, "-------------"), 4);
  // The figure is the final width, not the grid step: 0.03 / (1 * 2 * 3 * 4) = 0.00125, or 0.125
  // percent.
  EXPECT_TRUE(hasLine(ui, "The step at the end of refinement was 0.12500 percent"));
  EXPECT_TRUE(hasLine(ui, std::string(kTableHeader)));
  EXPECT_TRUE(hasLine(ui, "lambda = 1.5405929"));

  // With no further rounds one pass runs, at the full width of 3 percent.
  p.rounds = 0;
  ScriptedUi once;
  multidimensionalSearch(p, once, {});
  EXPECT_FALSE(hasLine(once, "Results obtained after 2 cycle(s) :"));
  EXPECT_TRUE(hasLine(once, "The step at the end of refinement was 3.00000 percent"));
}

TEST(Search, ChecksStopWithTheirMessages) {
  struct Case {
    std::function<void(RefinementParams&)> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](RefinementParams& p) { p.cell[5] = 200; }, "Incorrect cell parameters. Try again."},
      {[](RefinementParams& p) { p.wavelength = 6; }, "Wrong wavelength..."},
      {[](RefinementParams& p) { p.rounds = 101; },
       "Refine value is invalid, a positive integer less than 100 is suitable."},
      {[](RefinementParams& p) { p.width = -1; }, "Width search domain is invalid. "},
      {[](RefinementParams& p) { p.cycles = 0; }, std::string(kBadSteps)},
      {[](RefinementParams& p) { p.dataType = DataType::Energy; }, std::string(kEnergyRefused)},
      {[](RefinementParams& p) { p.rows.resize(1); },
       "I can't compute more than I already done..."},
      {[](RefinementParams& p) { p.refine = {}; }, std::string(kNothingToDo)},
  };
  for (const auto& c : cases) {
    RefinementParams p = paramsOf(cellCases()[0]);
    c.change(p);
    ScriptedUi ui;
    const RefinementOutcome out = multidimensionalSearch(p, ui, {});
    ASSERT_TRUE(out.stop) << c.message;
    EXPECT_EQ(*out.stop, c.message);
  }
}

TEST(SearchCommand, AsksUntilAnsweredYesThenNeverAgain) {
  Workbench wb;
  ScriptedUi ui;
  ui.answerMessage(std::string(kSearchWarning), Answer::No);
  // No ends the command before it writes anything and is not remembered, so the next call asks
  // again.
  searchCommand(wb, ui);
  EXPECT_TRUE(ui.lines().empty());
  ui.answerMessage(std::string(kSearchWarning), Answer::Yes);
  searchCommand(wb, ui);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].title, "Linear search");
  EXPECT_EQ(ui.messages[1].buttons, Buttons::YesNo);
  EXPECT_EQ(ui.messages[1].defaultAnswer, Answer::No);
  // The Yes is remembered, so there is no third question.
  searchCommand(wb, ui);
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_TRUE(ui.finished());
}

}  // namespace
}  // namespace difral::cell
