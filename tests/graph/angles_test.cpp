/*
 * Checks the arcsine helper on values inside its range, near one and outside, together with the
 * line it reports on failure.
 */
#include "graph/angles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/scripted_ui.h"

namespace difral {
namespace {

TEST(Asn, ArcsineWithTheBandAroundOne) {
  struct Case {
    double x, expected;
  } cases[] = {
      {0.0, 0.0},
      {0.5, std::asin(0.5)},
      {-0.5, -std::asin(0.5)},
      {0.99989, std::asin(0.99989)},
      {1.0, 1.570796326795},
      {1.00005, 1.570796326795},
      {0.99995, 1.570796326795},
  };
  for (const auto& c : cases) {
    testing::ScriptedUi ui;
    EXPECT_NEAR(asn(c.x, ui), c.expected, 1e-12) << c.x;
    EXPECT_TRUE(ui.lines().empty()) << c.x;
  }
}

TEST(Asn, FailureIsReportedAndGivesZero) {
  // The band above one ends between 1.00005, which still gives pi/2, and 1.0001; -1.0 has no such
  // band and fails.
  for (double x : {1.5, 1.0001, -1.0, -2.0}) {
    testing::ScriptedUi ui;
    EXPECT_EQ(asn(x, ui), 0.0) << x;
    EXPECT_EQ(ui.lines(), std::vector<std::string>{"Fatal error in ASN function."}) << x;
  }
}

}  // namespace
}  // namespace difral
