/*
 * Checks how a space group symbol becomes symmetry operators, and how these lead to the reflection
 * conditions, the Laue class and the printed positions. Operators are compared as coordinate
 * strings made by describe(), which are easier to check against tables than matrices.
 * interpretSymbol() comes first in the chain, and deriveConditions() and equivalentPositions()
 * work on its result. The last test feeds random symbols through all three, since any text has to
 * give a usable group.
 */
#include "generator/space_group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace mirlix {
namespace {

// An operator as coordinates, e.g. "-x,y+1/2,-z+1/2".
std::string describe(const SymOp& op) {
  // Holds the shifts that the helper can name. Thirds and sixths have no exact float value, hence
  // the tolerance in the comparison further down.
  static const struct {
    float value;
    const char* text;
  } kFractions[] = {{0.25f, "1/4"},    {0.5f, "1/2"},     {0.75f, "3/4"},   {1.0f / 3, "1/3"},
                    {2.0f / 3, "2/3"}, {1.0f / 6, "1/6"}, {5.0f / 6, "5/6"}};
  std::string out;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) out += ',';
    std::string row;
    for (int k = 0; k < 3; ++k) {
      if (op.r[i][k] == 0) continue;
      if (op.r[i][k] < 0) row += '-';
      // A plus sign is written only between terms. The row (1,-1,0) becomes x-y and (-1,1,0)
      // becomes -x+y.
      if (op.r[i][k] > 0 && !row.empty()) row += '+';
      row += "xyz"[k];
    }
    if (op.t[i] != 0.0f) {
      // A shift that matches no table entry stays a question mark, so it shows up in the failed
      // comparison instead of vanishing.
      std::string fraction = "?";
      for (const auto& f : kFractions) {
        if (std::fabs(op.t[i] - f.value) < 1e-5f) fraction = f.text;
      }
      row += "+" + fraction;
    }
    out += row;
  }
  return out;
}

// Keeps the order of the operators, so the tests fix that order as well as the set.
std::vector<std::string> describeAll(const SpaceGroup& g) {
  std::vector<std::string> out;
  for (const SymOp& op : g.ops) out.push_back(describe(op));
  return out;
}

TEST(InterpretSymbol, GivesTheOperatorsAndCodesOfTheTypicalSymbols) {
  using V = std::vector<std::string>;
  // The codes are 1 where there is no condition. The lower-case p 21/c shows why the front end
  // turns symbols into capitals: the screw axis is still read, but the glide is lost and h0l falls
  // from 3 to 1.
  const struct {
    const char* symbol;
    int system;
    // The inversion is told by this flag and not among the operators: P -1 has the single operator
    // x,y,z and the flag set.
    bool centro;
    V ops;
    // hk0, 0kl, h0l, hhl, h00, 0k0, 00l
    std::array<int, 7> codes;
  } cases[] = {
      {"P 1", kTriclinic, false, {"x,y,z"}, {1, 1, 1, 1, 1, 1, 1}},
      {"P -1", kTriclinic, true, {"x,y,z"}, {1, 1, 1, 1, 1, 1, 1}},
      {"P 21/C", kMonoclinic, true, {"x,y,z", "-x,y+1/2,-z+1/2"}, {1, 1, 3, 1, 1, 2, 2}},
      {"P 2/N", kMonoclinic, true, {"x,y,z", "-x+1/2,y,-z+1/2"}, {1, 1, 2, 1, 2, 1, 2}},
      {"p 21/c", kMonoclinic, true, {"x,y,z", "-x,y+1/2,-z"}, {1, 1, 1, 1, 1, 2, 1}},
      {"P 21 21 21",
       kOrthorhombic,
       false,
       {"x,y,z", "x+1/2,-y+1/2,-z", "-x,y+1/2,-z+1/2", "-x+1/2,-y,z+1/2"},
       {1, 1, 1, 1, 2, 2, 2}},
      {"P N M A",
       kOrthorhombic,
       true,
       {"x,y,z", "x+1/2,-y+1/2,-z+1/2", "-x,y+1/2,-z", "-x+1/2,-y,z+1/2"},
       {5, 2, 1, 1, 2, 2, 2}},
      {"P M N 21",
       kOrthorhombic,
       false,
       {"x,y,z", "-x,y,z", "x+1/2,-y,z+1/2", "-x+1/2,-y,z+1/2"},
       {1, 1, 2, 1, 2, 1, 2}},
      {"P 65", kHexagonal, false, {}, {1, 1, 1, 1, 1, 1, 6}},
      {"P 61", kHexagonal, false, {}, {1, 1, 1, 1, 1, 1, 6}},
      {"P 63", kHexagonal, false, {}, {1, 1, 1, 1, 1, 1, 2}},
      {"P 31",
       kHexagonal,
       false,
       {"x,y,z", "-y,x-y,z+1/3", "-x+y,-x,z+2/3"},
       {1, 1, 1, 1, 1, 1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    const SpaceGroup g = interpretSymbol(c.symbol);
    const Conditions k = deriveConditions(g);
    EXPECT_EQ(g.systemCode, c.system);
    EXPECT_EQ(g.centrosymmetric, c.centro);
    // An empty list means that the operators are not compared for this symbol, not that the group
    // has none.
    if (!c.ops.empty()) {
      EXPECT_EQ(describeAll(g), c.ops);
    }
    EXPECT_EQ((std::array<int, 7>{k.hk0, k.zeroKL, k.h0l, k.hhl, k.h00, k.zeroK0, k.zeroZeroL}),
              c.codes);
  }
  // P 65 and P 61 have the same codes, so only the shift along z can tell them apart, 5/6 against
  // 1/6.
  EXPECT_EQ(describe(interpretSymbol("P 65").ops[1]), "x-y,x,z+5/6");
  EXPECT_EQ(describe(interpretSymbol("P 61").ops[1]), "x-y,x,z+1/6");
  // The four-fold screw of I 41 M D is (-y, x+1/2, z+1/4), closing with the centring.
  EXPECT_EQ(describe(interpretSymbol("I 41 M D").ops[1]), "-y,x+1/2,z+1/4");
}

// Class 1 is the low Laue symmetry, 2 the high one. For trigonal groups the position of the
// two-fold axis or mirror matters too: P 3 1 2 and P 3 2 1 differ only in that and belong to
// different classes.
TEST(InterpretSymbol, TellsLaueClassesAndSixFoldAxes) {
  const struct {
    const char* symbol;
    int laue;
    int trigonalClass;
    bool sixFold;
  } cases[] = {
      {"P 4/M M M", 2, kClass31m, false},  {"P 4/M", 1, kNoTrigonalClass, false},
      {"P 3", 1, kNoTrigonalClass, false}, {"P -3", 1, kNoTrigonalClass, false},
      {"P 3 1 2", 2, kClass31m, false},    {"P 3 2 1", 2, kClass3m1, false},
      {"P 3 1 M", 2, kClass31m, false},    {"P 3 M 1", 2, kClass3m1, false},
      {"P -3 1 C", 2, kClass31m, false},   {"R -3 C", 2, kClass3m1, false},
      {"P 6", 1, kNoTrigonalClass, true},  {"P -6", 1, kNoTrigonalClass, true},
      {"P 6/M M M", 2, kClass3m1, true},   {"F M -3 M", 2, kClass31m, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    const Conditions k = deriveConditions(interpretSymbol(c.symbol));
    EXPECT_EQ(k.laue, c.laue);
    // The trigonal class is compared only for symbols of the high class that contain a 3 and not
    // the text "-3 M". In the other rows its value in the table is not checked.
    if (c.laue == 2 && std::string(c.symbol).find('3') != std::string::npos &&
        std::string(c.symbol).find("-3 M") == std::string::npos) {
      EXPECT_EQ(k.trigonalClass, c.trigonalClass);
    }
    EXPECT_EQ(k.sixFold, c.sixFold);
  }
  const SpaceGroup r = interpretSymbol("R -3 M");
  EXPECT_EQ(r.systemCode, kHexagonal);
  EXPECT_TRUE(r.centrosymmetric);
  EXPECT_EQ(latticeCode(r.latticeLetter), 3);
  // The point group has 12 operations. Half are left out because the centre supplies them, and the
  // shifts of the rhombohedral centring are not counted as operators either.
  EXPECT_EQ(r.ops.size(), 6u);
  EXPECT_EQ(deriveConditions(r).laue, 2);
  const SpaceGroup ia3d = interpretSymbol("I A -3 D");
  EXPECT_EQ(ia3d.systemCode, kCubic);
  // Half of the 48 cubic operations, with the centre standing for the rest. 24 is also the upper
  // bound that the random test below demands.
  EXPECT_EQ(ia3d.ops.size(), 24u);
  EXPECT_TRUE(ia3d.centrosymmetric);
  EXPECT_EQ(deriveConditions(ia3d).hhl, 3);
}

TEST(LatticeCode, MapsLettersAndCountsAnythingElseAsPrimitive) {
  EXPECT_EQ(latticeCode('P'), 1);
  EXPECT_EQ(latticeCode('I'), 2);
  EXPECT_EQ(latticeCode('R'), 3);
  EXPECT_EQ(latticeCode('F'), 4);
  EXPECT_EQ(latticeCode('A'), 5);
  EXPECT_EQ(latticeCode('B'), 6);
  EXPECT_EQ(latticeCode('C'), 7);
  // Small letters are not recognised. This gives 1 because it is the fallback, as the results for
  // X and a blank show.
  EXPECT_EQ(latticeCode('p'), 1);
  EXPECT_EQ(latticeCode('X'), 1);
  EXPECT_EQ(latticeCode(' '), 1);
}

// With a centre each line holds a position and its inverse side by side. The inverse of 1/2 +Y is
// 1/2 -Y, because -1/2 and 1/2 differ by a whole cell.
TEST(EquivalentPositions, WritesOneFixedColumnLinePerOperator) {
  const std::string blank48(48, ' ');
  EXPECT_EQ(
      equivalentPositions(interpretSymbol("P 21/C"), 1),
      (std::vector<std::string>{"   X   ,  Y   ,  Z         -X   , -Y   , -Z     " + blank48,
                                "  -X   ,1/2 +Y,1/2 -Z       X   ,1/2 -Y,1/2 +Z  " + blank48}));
  const std::string rhombohedral = "+(0 0 0,2/3 1/3 1/3 1/3 2/3 2/3)                ";
  const std::vector<std::string> r3 = equivalentPositions(interpretSymbol("R 3"), 3);
  ASSERT_EQ(r3.size(), 3u);
  // R 3 has no centre, so the 25 columns of the inverse stay blank and the centring text still
  // starts in its own column.
  EXPECT_EQ(r3[1], "  -Y   ,  X -Y,  Z   " + std::string(25, ' ') + "  " + rhombohedral);
  EXPECT_EQ(centringText(4), "+(0 0 0,1/2 1/2  0, 1/2  0  1/2, 0  1/2 1/2)    ");

  SpaceGroup odd = interpretSymbol("P 1");
  // A shift of 0.1 has no text among the fractions. The message takes the place of this operator's
  // line and ends the output, so the valid third operator adds no line and the size is 2.
  odd.ops.push_back({{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}, {0.1f, 0.0f, 0.0f}});
  odd.ops.push_back(odd.ops[0]);
  const std::vector<std::string> lines = equivalentPositions(odd, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], " EQUIPOINT CODE BADLY INTERPRETED");
}

TEST(InterpretSymbol, SurvivesAnyThirtySixCharacters) {
  // A fixed seed gives the same symbols on every run with one standard library, so a failure can
  // be repeated.
  std::mt19937 random(12345);
  const std::string alphabet = "PIRFABCDMN123456-/ abcmn0789X\t\x01\xb0\xff";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int trial = 0; trial < 20000; ++trial) {
    std::string symbol;
    // 36 characters is the width of the symbol field on the card.
    for (int i = 0; i < 36; ++i) symbol += alphabet[pick(random)];
    const SpaceGroup g = interpretSymbol(symbol);
    ASSERT_GE(g.ops.size(), 1u) << symbol;
    ASSERT_LE(g.ops.size(), 24u) << symbol;
    for (const SymOp& op : g.ops) {
      // Shifts must be reduced into one cell, from 0 up to but not including 1, however the axes
      // and glides of a nonsense symbol add up.
      for (const float t : op.t) ASSERT_TRUE(t >= 0.0f && t < 1.0f) << symbol;
    }
    // The results are not looked at. The two calls only have to come to an end for every group
    // that the symbols produce.
    deriveConditions(g);
    equivalentPositions(g, latticeCode(g.latticeLetter));
  }
  EXPECT_EQ(interpretSymbol(std::string(36, ' ')).ops.size(), 4u);  // reads as P M M M
}

}  // namespace
}  // namespace mirlix
