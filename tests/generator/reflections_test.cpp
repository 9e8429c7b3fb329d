/*
 * Checks how reflections are enumerated, merged into forms, sorted and printed, without a deck or
 * any file. jobFor() builds a job from a space group symbol and a cell, and listed() enumerates it
 * and pairs each triple with its multiplicity. Most expected values come from crystallography:
 * extinct reflections must be absent, and equivalent ones must appear once with the full
 * multiplicity. The remaining tests cover the theta window, the store limit, the sort order and
 * the exact listing and log texts.
 */
#include "generator/reflections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "generator/reflection_stage.h"

namespace mirlix {
namespace {

using Index = std::array<int, 3>;

// Cell values go into the job as given, so tests may leave zeros for the edges and angles that the
// crystal system fixes. The lower theta limit is not set here and keeps its default.
ReflectionJob jobFor(const char* symbol, std::array<float, 6> cell, float thetaMax,
                     float lambda = 1.5406f) {
  const SpaceGroup g = interpretSymbol(symbol);
  ReflectionJob job;
  job.conditions = deriveConditions(g);
  // interpretSymbol reports trigonal groups such as P 31 as hexagonal. Only the six-fold flag of
  // the conditions tells the two apart, so the conditions have to be derived before the system is
  // set.
  job.system = g.systemCode == kHexagonal && !job.conditions.sixFold ? kTrigonal : g.systemCode;
  job.lattice = latticeCode(g.latticeLetter);
  job.a = cell[0];
  job.b = cell[1];
  job.c = cell[2];
  job.alpha = cell[3];
  job.beta = cell[4];
  job.gamma = cell[5];
  job.lambda = lambda;
  job.thetaHigh = thetaMax;
  return job;
}

// Multiplicity of each listed triple.
std::map<Index, int> listed(const ReflectionJob& job) {
  std::map<Index, int> out;
  // emplace reports false when the triple is already in the map, so this loop also proves that no
  // reflection is listed twice. The temporary Enumeration lives until the loop ends, because the
  // range refers to a member of it.
  for (const Reflection& r : enumerateReflections(job).reflections) {
    EXPECT_TRUE(
        out.emplace(Index{r.h, r.k, r.l}, multiplicity(job.system, job.conditions, r.h, r.k, r.l))
            .second);
  }
  return out;
}

TEST(Enumeration, TriclinicPassesListEachFriedelPairOnce) {
  const std::map<Index, int> all = listed(jobFor("P 1", {5, 6, 7, 90, 90, 90}, 25));
  // The checks in the loop would all pass on an empty map, so a minimum size is demanded first.
  ASSERT_GT(all.size(), 20u);
  for (const auto& [index, m] : all) {
    // The multiplicity of 2 counts the triple and its opposite, which is why the opposite must not
    // be listed as well.
    EXPECT_EQ(m, 2);
    EXPECT_FALSE(all.count({-index[0], -index[1], -index[2]}));
  }
  // These three lines settle which member of a pair is kept: the one whose first non-zero index is
  // positive.
  EXPECT_TRUE(all.count({1, -1, -1}));
  EXPECT_TRUE(all.count({0, 1, -1}));
  EXPECT_FALSE(all.count({0, 0, -1}));
}

TEST(Enumeration, FaceCentredCubicHasTheMultiplicitiesOfItsForms) {
  const std::map<Index, int> all = listed(jobFor("F M 3 M", {5.43f, 0, 0, 0, 0, 0}, 45));
  for (const auto& [index, m] : all) {
    const auto [h, k, l] = index;
    // One triple stands for each cubic form, the one with its indices in falling order and none
    // negative. Face centring then allows only indices that are all odd or all even.
    EXPECT_TRUE(h >= k && k >= l && l >= 0);
    EXPECT_TRUE(h % 2 == k % 2 && k % 2 == l % 2);
  }
  // At theta 45 the sum h²+k²+l² can reach 24.8, so (4,2,2) with 24 is the last form and (3,3,3)
  // or (5,1,1) with 27 is out.
  const std::map<Index, int> expected = {{{1, 1, 1}, 8},  {{2, 0, 0}, 6},  {{2, 2, 0}, 12},
                                         {{3, 1, 1}, 24}, {{2, 2, 2}, 8},  {{4, 0, 0}, 6},
                                         {{3, 3, 1}, 24}, {{4, 2, 0}, 24}, {{4, 2, 2}, 24}};
  EXPECT_EQ(all, expected);
}

// In the low classes (2,1,0) and (1,2,0) are different forms and each needs its own line. The high
// class merges them, and the multiplicities must add up: 4 + 4 = 8 and 8 + 8 = 16. Merging them in
// a low class would lose a reflection.
TEST(Enumeration, LowLaueClassesListBothOrdersOfHAndK) {
  const std::map<Index, int> low = listed(jobFor("P 4/M", {5, 0, 7, 0, 0, 0}, 30));
  EXPECT_EQ(low.at({2, 1, 0}), 4);
  EXPECT_EQ(low.at({1, 2, 0}), 4);
  EXPECT_EQ(low.at({2, 1, 1}), 8);
  EXPECT_EQ(low.at({1, 2, 1}), 8);
  const std::map<Index, int> high = listed(jobFor("P 4/M M M", {5, 0, 7, 0, 0, 0}, 30));
  EXPECT_EQ(high.at({2, 1, 0}), 8);
  EXPECT_FALSE(high.count({1, 2, 0}));
  EXPECT_EQ(high.at({2, 1, 1}), 16);
  const std::map<Index, int> m3 = listed(jobFor("P M -3", {5, 0, 0, 0, 0, 0}, 40));
  EXPECT_EQ(m3.at({2, 1, 0}), 12);
  EXPECT_EQ(m3.at({1, 2, 0}), 12);
  EXPECT_EQ(m3.at({3, 2, 1}), 24);
  EXPECT_EQ(m3.at({2, 3, 1}), 24);
}

TEST(Enumeration, MendedGroupsListWhatTheirSymmetryAllows) {
  for (const char* symbol : {"I 41 M D", "I 41 C D"}) {
    const std::map<Index, int> all = listed(jobFor(symbol, {5.1f, 0, 7.3f, 0, 0, 0}, 40));
    // The body centring lets (1,1,0) and (2,2,2) through, as their sums 2 and 6 are even. What
    // removes them is the d-glide rule that 2h+l be a multiple of 4 for hhl, here 2 and 6.
    EXPECT_FALSE(all.count({1, 1, 0})) << symbol;
    EXPECT_FALSE(all.count({2, 2, 2})) << symbol;
    EXPECT_TRUE(all.count({2, 1, 1})) << symbol;
  }
  // Tested for this symbol alone: the c-glide of I 41 C D asks for even l in h0l and so forbids
  // (1,0,1).
  EXPECT_TRUE(listed(jobFor("I 41 M D", {5.1f, 0, 7.3f, 0, 0, 0}, 40)).count({1, 0, 1}));
  for (const char* symbol : {"I -4 3 D", "I A -3 D"}) {
    const std::map<Index, int> all = listed(jobFor(symbol, {7.1f, 0, 0, 0, 0, 0}, 80));
    // With the equal pair as h, 2h+l gives 6, 10 and 10, none a multiple of 4, though the index
    // sums are even. Theta 80 reaches a sum of squares of 82, so (8,1,1) with 66 is missing by
    // rule and not by range.
    for (const Index absent : {Index{4, 1, 1}, Index{6, 2, 2}, Index{8, 1, 1}}) {
      EXPECT_FALSE(all.count(absent)) << symbol << " " << absent[0] << absent[1] << absent[2];
    }
    EXPECT_TRUE(all.count({3, 2, 1})) << symbol;
    EXPECT_TRUE(all.count({4, 0, 0})) << symbol;
  }
  // -3 1 m: (1,0,1) and (0,1,1) are one form of 12; -3 m 1: (4,1,0) and (1,4,0) are.
  const struct {
    const char* symbol;
    Index first, second;
  } trigonal[] = {
      {"P 3 1 2", {1, 0, 1}, {0, 1, 1}},  {"P 31 1 2", {1, 0, 1}, {0, 1, 1}},
      {"P 3 1 M", {1, 0, 1}, {0, 1, 1}},  {"P 3 1 C", {1, 0, 1}, {0, 1, 1}},
      {"P -3 1 M", {1, 0, 1}, {0, 1, 1}}, {"P -3 1 C", {1, 0, 1}, {0, 1, 1}},
      {"P 3 2 1", {4, 1, 0}, {1, 4, 0}},  {"P 32 2 1", {4, 1, 0}, {1, 4, 0}},
      {"P 3 M 1", {4, 1, 0}, {1, 4, 0}},  {"P -3 C 1", {4, 1, 0}, {1, 4, 0}},
      {"R 3 2", {4, 1, 0}, {1, 4, 0}},    {"R -3 M", {4, 1, 0}, {1, 4, 0}},
      {"R -3 C", {4, 1, 0}, {1, 4, 0}},
  };
  for (const auto& c : trigonal) {
    const std::map<Index, int> all = listed(jobFor(c.symbol, {5.1f, 0, 7.3f, 0, 0, 120}, 60));
    const int count = static_cast<int>(all.count(c.first) + all.count(c.second));
    // Either triple may stand for the form, so the test does not fix which one. Two would mean the
    // form was split, none that it was lost.
    EXPECT_EQ(count, 1) << c.symbol;
    const Index present = all.count(c.first) ? c.first : c.second;
    // at() throws for a missing key. The guard lets the loop go on to the next symbols after a
    // failure.
    if (count == 1) {
      EXPECT_EQ(all.at(present), 12) << c.symbol;
    }
  }
}

TEST(Enumeration, KeepsTheLimitsOfTheThetaWindow) {
  // lambda = 1 and a = 1 put (1,0,0) at sin^2 theta = 1/4 exactly, theta = 30.
  ReflectionJob job = jobFor("P M -3 M", {1, 0, 0, 0, 0, 0}, 30, 1.0f);
  std::vector<Reflection> list = enumerateReflections(job).reflections;
  ASSERT_EQ(list.size(), 1u);
  // The stored s is the squared sine of theta. (1,0,0) lies exactly on the upper limit and must be
  // listed, so that limit belongs to the window.
  EXPECT_EQ(list[0].s, 0.25f);
  job.thetaLow = 30;
  job.thetaHigh = 50;
  list = enumerateReflections(job).reflections;
  // The same reflection now lies on the lower limit and must be left out. (1,1,0) at 45 degrees
  // remains, and (1,1,1) at 60 is beyond the window. Two windows that meet at one angle thus do
  // not list a reflection twice.
  ASSERT_EQ(list.size(), 1u);
  // The outer parentheses keep the preprocessor from reading the commas inside the braces as
  // separators of macro arguments.
  EXPECT_EQ((Index{list[0].h, list[0].k, list[0].l}), (Index{1, 1, 0}));
}

TEST(Enumeration, AZeroBStandsForBEqualToA) {
  const std::map<Index, int> zero = listed(jobFor("P M M M", {5, 0, 7, 0, 0, 0}, 30));
  const std::map<Index, int> equal = listed(jobFor("P M M M", {5, 5, 7, 90, 90, 90}, 30));
  EXPECT_EQ(zero, equal);
  // An edge b equal to a does not make the orthorhombic cell tetragonal: (1,0,0) and (0,1,0) stay
  // two separate forms.
  EXPECT_TRUE(zero.count({1, 0, 0}) && zero.count({0, 1, 0}));
}

TEST(Enumeration, StopsAtTheStoreLimitAndOnDegenerateCells) {
  // About 14600 cubic forms fit under this limit. The list must stop at exactly kMaxReflections
  // and raise the flag, not just grow or end quietly.
  const Enumeration big = enumerateReflections(jobFor("P M -3 M", {60, 0, 0, 0, 0, 0}, 45));
  EXPECT_TRUE(big.overflow);
  EXPECT_EQ(big.reflections.size(), static_cast<std::size_t>(kMaxReflections));
  // A zero c, a cell whose angles close no volume and a nearly flat monoclinic cell all end.
  EXPECT_TRUE(enumerateReflections(jobFor("P M M M", {5, 6, 0, 0, 0, 0}, 40)).reflections.empty());
  // Angles of 60 and 60 cannot span the third of 179, since two angles must add up to more than
  // the third for the axes to close a cell.
  EXPECT_TRUE(enumerateReflections(jobFor("P 1", {999, 999, 999, 60, 60, 179}, 89, 0.02f))
                  .reflections.empty());
  const Enumeration flat =
      enumerateReflections(jobFor("P 2/M", {999, 999, 999, 0, 179.999f, 0}, 89, 0.5f));
  // Either way of ending is accepted. The point is that the search gives up at all.
  EXPECT_TRUE(flat.abandoned || flat.overflow);
}

// The smallest value is exchanged with the first element, which throws (1,0,0) behind (0,1,0)
// though both have 0.2. A stable sort would keep them the other way round, so putting one in place
// of sortReflections would change the order of lines in listings.
TEST(SortReflections, TheExchangeSortFixesTheOrderOfEqualValues) {
  std::vector<Reflection> list = {{1, 0, 0, 0.2f}, {0, 1, 0, 0.2f}, {0, 0, 1, 0.1f}};
  sortReflections(list);
  EXPECT_EQ((Index{list[0].h, list[0].k, list[0].l}), (Index{0, 0, 1}));
  EXPECT_EQ((Index{list[1].h, list[1].k, list[1].l}), (Index{0, 1, 0}));
  EXPECT_EQ((Index{list[2].h, list[2].k, list[2].l}), (Index{1, 0, 0}));
}

TEST(ReflectionPart, WritesCountHeaderAndFixedColumnLines) {
  // Theta 20 reaches a sum of squares of 3.15, just enough for the three forms below. Fewer than
  // three would print nothing.
  const ReflectionJob job = jobFor("P M -3 M", {4, 0, 0, 0, 0, 0}, 20);
  std::ostringstream listing, log;
  writeReflectionPart(listing, log, job.system, job.conditions, job.lambda,
                      enumerateReflections(job));
  EXPECT_EQ(listing.str(),
            " TOTAL NUMBER OF HKL :     3\r\n"
            "    H   K   L  MULT   d(A)    2-theta(\xB0)\r\n"
            "    1   0   0   6    4.0000    22.206\r\n"
            "    1   1   0  12    2.8284    31.607\r\n"
            "    1   1   1   8    2.3094    38.969\r\n");
}

TEST(ReflectionPart, ListsNothingForTwoReflectionsAndCountsZeroOnOverflow) {
  std::ostringstream listing, log;
  // Theta 18 reaches only 2.57, which leaves (1,0,0) and (1,1,0). Exactly two reflections already
  // count as too few, and then neither a count nor a heading is written.
  const ReflectionJob small = jobFor("P M -3 M", {4, 0, 0, 0, 0, 0}, 18);
  writeReflectionPart(listing, log, small.system, small.conditions, small.lambda,
                      enumerateReflections(small));
  EXPECT_EQ(listing.str(), "");
  EXPECT_EQ(log.str(), " MOINS DE DEUX REFLECTIONS DANS L ESPACE DEFINI !!!!\r\n\r\n\r\n");

  const ReflectionJob big = jobFor("P M -3 M", {60, 0, 0, 0, 0, 0}, 45);
  std::ostringstream bigListing, bigLog;
  writeReflectionPart(bigListing, bigLog, big.system, big.conditions, big.lambda,
                      enumerateReflections(big));
  // After an overflow the stored reflections are not printed. The count of 0 and the heading keep
  // the listing in its usual form, and the reason goes to the log.
  EXPECT_EQ(bigListing.str(),
            " TOTAL NUMBER OF HKL :     0\r\n"
            "    H   K   L  MULT   d(A)    2-theta(\xB0)\r\n");
  EXPECT_EQ(bigLog.str(), "\r\n *OVERFLOW*\r\n NUMBER OF REFLECTIONS IS GREATER THAN 8000\r\n");

  // Filled by hand, since (-1,1,0) is no triple that stands for a cubic form. The writer must
  // leave it out and log a message, yet still print the valid line before it.
  Enumeration odd;
  odd.reflections = {{1, 0, 0, 0.1f}, {-1, 1, 0, 0.2f}, {1, 1, 0, 0.3f}};
  std::ostringstream oddListing, oddLog;
  writeReflectionPart(oddListing, oddLog, kCubic, small.conditions, 1.5406f, odd);
  EXPECT_NE(oddListing.str().find("    1   0   0   6"), std::string::npos);
  EXPECT_EQ(oddListing.str().find("   -1"), std::string::npos);
  EXPECT_EQ(oddLog.str(), "\r\n SOMETHING VERY BAD HAPPENED. CALL THE AUTHORS PLEASE\r\n");
}

}  // namespace
}  // namespace mirlix
