/*
 * Checks how atom coordinates are read, how often symmetry brings an atom back onto itself, and
 * which element and anode symbols the tables know. Coordinates go from card text through
 * coordinateValue into siteCoincidences, together with the operators of interpretSymbol and a
 * lattice code.
 */
#include "generator/atom_checks.h"

#include <gtest/gtest.h>

#include "space_group_table.h"

namespace mirlix {
namespace {

TEST(CoordinateValue, ReadsDecimalsAndFractions) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"0.1240  ", 0.124f},      {"0.1760  ", 0.176f}, {"0.2259  ", 0.2259f}, {"-1/4    ", -0.25f},
      {"1/3     ", 1.0f / 3.0f}, {"1.000   ", 0.0f},   {"  5     ", 0.0f},    {"        ", 0.0f},
      {"-2.5    ", -1.5f},  // below -1 gets 1 added
  };
  // The comparison allows a few units in the last place, as thirds are not exact in a float.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(coordinateValue(c.text), c.value) << c.text;
}

// A count of 1 means that only the identity leaves the atom in place.
TEST(SiteCheck, TheDeckAtomSitsOnAGeneralPositionInEveryGroup) {
  const Translation atom{coordinateValue("0.1240  "), coordinateValue("0.1760  "),
                         coordinateValue("0.2259  ")};
  for (const test::GroupEntry& entry : test::kSpaceGroups) {
    const SpaceGroup g = interpretSymbol(entry.symbol);
    EXPECT_EQ(siteCoincidences(g, latticeCode(g.latticeLetter), atom), 1) << entry.symbol;
  }
}

TEST(SiteCheck, CountsSpecialPositionsAndRejectsCoordinatesOutsideTheCell) {
  const SpaceGroup inversion = interpretSymbol("P -1");
  EXPECT_EQ(siteCoincidences(inversion, 1, {0.0f, 0.0f, 0.0f}), 2);
  // Inversion takes 1/2 to -1/2, which is the same point modulo the cell, so it counts beside the
  // identity.
  EXPECT_EQ(siteCoincidences(inversion, 1, {0.5f, 0.5f, 0.5f}), 2);
  const SpaceGroup p1 = interpretSymbol("P 1");
  // -1/4 is brought into the cell as 3/4 before the check.
  EXPECT_EQ(siteCoincidences(p1, 1, {-0.25f, 0.1f, 0.2f}), 1);
  // Zero is no possible count, as the identity always matches; it marks a coordinate outside the
  // cell.
  EXPECT_EQ(siteCoincidences(p1, 1, {1.5f, 0.1f, 0.2f}), 0);
  const SpaceGroup cubic = interpretSymbol("F M -3 M");
  // The origin has the full point symmetry of order 48; the centring translations move it and add
  // nothing.
  EXPECT_EQ(siteCoincidences(cubic, 4, {0.0f, 0.0f, 0.0f}), 48);
}

TEST(ScatteringTables, HoldTheSymbolsAsFourCharacterWords) {
  EXPECT_TRUE(hasFormFactor("MN  "));
  EXPECT_TRUE(hasFormFactor("O2-."));
  EXPECT_TRUE(hasFormFactor("FE+2"));
  EXPECT_TRUE(hasFormFactor("    "));  // the last entry is blank
  EXPECT_FALSE(hasFormFactor("Mn  "));
  EXPECT_FALSE(hasFormFactor("XX  "));
  EXPECT_FALSE(hasFormFactor("D.  "));

  EXPECT_EQ(neutronLength("MN  "), -0.373f);
  EXPECT_EQ(neutronLength("LI  "), -0.203f);
  EXPECT_EQ(neutronLength("D.  "), 0.667f);
  // A stored length of zero differs from an absent entry, which gives no value.
  EXPECT_EQ(neutronLength("PO  "), 0.0f);
  EXPECT_FALSE(neutronLength("HE  "));
  EXPECT_FALSE(neutronLength("    "));

  ASSERT_NE(findAnode("CUA1"), nullptr);
  EXPECT_EQ(findAnode("CUA1")->wavelength, 1.54056f);
  EXPECT_EQ(findAnode("MO  ")->wavelength, 0.7107f);
  EXPECT_EQ(findAnode("cu  "), nullptr);
}

}  // namespace
}  // namespace mirlix
