/*
 * Checks two inputs to the judgement of a refinement: the count of distinct lines up to a limit,
 * and the merit line that the least-squares refinement prints when it has twenty lines or more.
 */
#include "cell/refine_merit.h"

#include <gtest/gtest.h>

#include <regex>

#include "cell/refine_lsq.h"
#include "refine_fixture.h"

namespace difral::cell {
namespace {

using namespace fixture;

TEST(Merit, DistinctLinesCountEquivalentReflectionsOnce) {
  const CellParameters direct = {4, 4, 4, 90, 90, 90}, reciprocal = {0.25, 0.25, 0.25, 90, 90, 90};
  // h^2 + k^2 + l^2 up to 6: 1, 2, 3, 4, 5, 6 (P); 2, 4, 6 (I); 3, 4 (F).
  const double q6 = 6 / 16.0;
  // The limit is inclusive: the sum 6 lies exactly on q6 and is counted. 0.25, its square and 6 /
  // 16 are exact in binary.
  EXPECT_EQ(distinctLines(reciprocal, direct, CellType::Cubic, 'P', q6), 6);
  EXPECT_EQ(distinctLines(reciprocal, direct, CellType::Cubic, 'I', q6), 3);
  EXPECT_EQ(distinctLines(reciprocal, direct, CellType::Cubic, 'F', q6), 2);
}

TEST(Merit, LineOfARefinementWithTwentyLines) {
  const CellCase c = cellCases()[5];
  RefinementParams p = paramsOf(c);
  // Small errors so that the figures are finite.
  for (std::size_t i = 0; i < p.rows.size(); ++i)
    p.rows[i].value += (static_cast<double>(i % 3) - 1) * 0.002;
  ASSERT_GE(p.rows.size(), 20u);
  testing::ScriptedUi ui;
  leastSquaresRefinement(p, ui);
  const auto lines = ui.lines();
  // The merit line is the last but one of the report.
  const std::string merit = lines[lines.size() - 2];
  EXPECT_TRUE(std::regex_match(
      merit, std::regex(R"(M\(20\) = \d+\.\d, F\(N\) = \d+\.\d \(0\.\d{4}, \d+\))")))
      << merit;
}

}  // namespace
}  // namespace difral::cell
