/*
 * Checks computeHkl, which takes its input as an HklRequest instead of asking for it, against the
 * prompting computeReflectionList and against itself with other index limits. Lists are compared
 * through reflectionTable and messages through the lines in the sink, so both ways have to list
 * and report alike. A test starts from cubicRequest and changes the fields its case needs.
 */
#include "cell/hkl_listing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cell/put_data.h"
#include "support/allocation_probe.h"
#include "support/scripted_ui.h"

namespace difral::cell {
namespace {

using testing::ScriptedUi;

// The index limits stay at their defaults. Those have to agree with the answers of 10 given to the
// window command below, as the limits are part of the reported lines.
HklRequest cubicRequest(std::string symbol) {
  HklRequest r;
  r.cell = {CellType::Cubic, {4, 4, 4, 90, 90, 90}};
  r.wavelength = 1.540562;
  r.twoThetaLimit = 60;
  r.symbol = std::move(symbol);
  return r;
}

TEST(ComputeHkl, ReportsWhatTheWindowCommandReportsWithoutAsking) {
  // F succeeds, i checks a lower case letter, and R is refused for a cubic cell, where both ways
  // must return no list and print the same refusal.
  for (const char* symbol : {"F", "i", "R"}) {
    ScriptedUi sink;
    const auto list = computeHkl(cubicRequest(symbol), sink);
    EXPECT_TRUE(sink.prompts.empty());

    Workbench wb;
    selectCellType(wb.panel, CellType::Cubic);
    wb.panel.cellText = {"4", "4", "4", "90", "90", "90"};
    wb.panel.wavelengthText = "1.540562";
    ScriptedUi ui;
    ui.answerInput("Input the maximum 2 theta : ", "60")
        .answerInput("Input the maximum h value : ", "10")
        .answerInput("Input the maximum k value : ", "10")
        .answerInput("Input the maximum l value :", "10")
        .answerInput("Input the Bravais symbol (standard setting only: P, I, F) :", symbol);
    const auto fromWindow = computeReflectionList(wb, ui);
    EXPECT_EQ(sink.lines(), ui.lines()) << symbol;
    // Compared before the tables, so the lists are dereferenced just when both exist.
    ASSERT_EQ(list.has_value(), fromWindow.has_value()) << symbol;
    if (list) {
      EXPECT_EQ(reflectionTable(*list), reflectionTable(*fromWindow));
    }
  }
}

TEST(ComputeHkl, EachCheckStopsWithItsLine) {
  struct Case {
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*change)(HklRequest&);
    std::string line;
  };
  // NaN has its own case because it is neither below nor above a bound, so two plain range
  // comparisons would let it pass. A wavelength of zero gets a different note from one that is out
  // of range.
  const Case cases[] = {
      {[](HklRequest& r) { r.cell.parameters[5] = 181; }, "Incorrect cell parameters. Try again."},
      {[](HklRequest& r) { r.cell.parameters[0] = 0; }, "Incorrect cell parameters. Try again."},
      {[](HklRequest& r) { r.wavelength = 5.5; }, "Wrong wavelength..."},
      {[](HklRequest& r) { r.twoThetaLimit = 1; }, "Choose another value for 2 theta limit."},
      {[](HklRequest& r) { r.kmax = 0; }, "Choose another values for max H, K, L (higher than 1)."},
      {[](HklRequest& r) {
         // These angles pass one by one but not together: 10 + 10 is less than 170, so no three
         // edges can enclose them.
         r.cell = {CellType::Triclinic, {4, 4, 4, 10, 10, 170}};
       },
       "The cell angles do not describe a cell."},
      {[](HklRequest& r) { r.wavelength = 0; }, std::string(kZeroWavelengthNote)},
      {[](HklRequest& r) { r.wavelength = std::nan(""); }, "Wrong wavelength..."},
  };
  for (const auto& c : cases) {
    HklRequest request = cubicRequest("P");
    c.change(request);
    ScriptedUi sink;
    EXPECT_FALSE(computeHkl(request, sink)) << c.line;
    ASSERT_FALSE(sink.lines().empty());
    EXPECT_EQ(sink.lines().back(), c.line);
  }
}

// However large the box of indices, the loops stop where no reflection can occur and keep only
// what a selection can take: the list is the one of a box just large enough, and neither time nor
// memory follows the box.
TEST(ComputeHkl, AHugeIndexBoxListsWhatASufficientOneLists) {
  struct Case {
    Cell cell;
    const char* symbol;
    long sufficient;
  };
  // At 160 degrees d is at least 1.540562 / (2 sin 80) = 0.782, and an index cannot exceed edge /
  // d. That gives 4 / 0.782 = 5.1 for the cubic cell and 9.3 / 0.782 = 11.9 for the longest edge
  // here, so the limits 8 and 40 leave room.
  const Case cases[] = {
      {{CellType::Cubic, {4, 4, 4, 90, 90, 90}}, "F", 8},
      {{CellType::Hexagonal, {3.2, 3.2, 5.2, 90, 90, 120}}, "P", 8},
      {{CellType::Rhombohedral, {5.1, 5.1, 5.1, 100, 100, 100}}, "P", 12},
      {{CellType::Monoclinic, {5.1, 7.2, 6.3, 90, 103.5, 90}}, "C", 12},
      {{CellType::Triclinic, {3.1, 3.2, 9.3, 30, 40, 20}}, "P", 40},
  };
  for (const auto& c : cases) {
    HklRequest request = cubicRequest(c.symbol);
    request.cell = c.cell;
    request.twoThetaLimit = 160;
    request.hmax = request.kmax = request.lmax = c.sufficient;
    ScriptedUi sufficientSink;
    const auto sufficient = computeHkl(request, sufficientSink);
    ASSERT_TRUE(sufficient);

    // 2000000000 still fits a signed 32 bit integer, but the count of values from -max to max does
    // not.
    request.hmax = request.kmax = request.lmax = 2000000000;
    ScriptedUi hugeSink;
    // Reset here so that the probe measures the huge run by itself; no single allocation in it may
    // reach 1 MiB.
    testing::resetLargestAllocation();
    const auto huge = computeHkl(request, hugeSink);
    EXPECT_LT(testing::largestAllocation(), 1u << 20);
    ASSERT_TRUE(huge);
    EXPECT_EQ(reflectionTable(*huge), reflectionTable(*sufficient));
    EXPECT_EQ(huge->records.size(), sufficient->records.size());
    // Keeps two nearly empty lists from passing as equal.
    EXPECT_GT(sufficient->selection.size(), 5u);
  }
}

}  // namespace
}  // namespace difral::cell
