/*
 * Pins how typed space group text becomes the upper-case, spaced symbol that is sent on, and which
 * cell types go with a space group number. The first test gives resolveSymbol hand-picked
 * spellings, the second runs it over the rows of kSpaceGroupSymbols, and the third covers
 * cellTypeFits and the crystal system helpers.
 */
#include "cell/space_group_symbols.h"

#include <gtest/gtest.h>

#include <set>

namespace difral::cell {
namespace {

// The spelling F D 3 M, without the minus, must reach the same row as Fd-3m. Text that matches no
// row still gives a choice, with number 0; empty or blank text gives none.
TEST(SpaceGroupSymbols, SymbolsAsUsersTypeThemReachTheStandardForm) {
  const struct {
    const char* typed;
    const char* sent;
    int number;
  } cases[] = {
      {"Fd-3m", "F D -3 M", 227},     {"F d -3 m", "F D -3 M", 227}, {"F D 3 M", "F D -3 M", 227},
      {"fd3m", "F D -3 M", 227},      {"227", "F D -3 M", 227},      {" P21/c ", "P 21/C", 14},
      {"p 21/c", "P 21/C", 14},       {"P4", "P 4", 75},             {"P-4", "P -4", 81},
      {"P 1", "P 1", 1},              {"P-1", "P -1", 2},            {"Fm3m", "F M -3 M", 225},
      {"R-3m", "R -3 M", 166},        {"P 63/m m c", "P 63/M M C", 194},
      // Other settings and unknown numbers go as typed, upper-cased.
      {"p 21/n", "P 21/N", 0},        {"231", "231", 0},             {"P 1 21/c 1", "P 1 21/C 1", 0},
  };
  for (const auto& c : cases) {
    const auto choice = resolveSymbol(c.typed);
    ASSERT_TRUE(choice) << c.typed;
    EXPECT_EQ(choice->sent, c.sent) << c.typed;
    EXPECT_EQ(choice->number, c.number) << c.typed;
    EXPECT_EQ(choice->typed, c.typed);
  }
  EXPECT_FALSE(resolveSymbol(""));
  EXPECT_FALSE(resolveSymbol("  \t "));
}

TEST(SpaceGroupSymbols, EveryRowIsFoundByItsOwnSymbolAndNumber) {
  std::set<std::string> compact;
  for (int n = 1; n <= 230; ++n) {
    // Row n - 1 holds group n, so the order of the table is itself the numbering.
    const std::string_view symbol = kSpaceGroupSymbols[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(resolveSymbol(symbol)->number, n) << symbol;
    EXPECT_EQ(resolveSymbol(std::to_string(n))->sent, symbol);
    std::string key;
    for (char c : symbol)
      if (c != ' ') key += c;
    // Blanks in typed text do not count, as Fd-3m and F d -3 m reach one row; two rows with the
    // same key here would leave such a lookup ambiguous.
    EXPECT_TRUE(compact.insert(key).second) << "two rows read alike without blanks: " << symbol;
  }
}

TEST(SpaceGroupSymbols, CellTypesThatFitTheCrystalSystem) {
  EXPECT_TRUE(cellTypeFits(CellType::Cubic, 227));
  EXPECT_FALSE(cellTypeFits(CellType::Triclinic, 227));
  EXPECT_TRUE(cellTypeFits(CellType::Monoclinic, 14));
  EXPECT_TRUE(cellTypeFits(CellType::Hexagonal, 166));      // R -3 M in hexagonal axes
  EXPECT_FALSE(cellTypeFits(CellType::Rhombohedral, 166));  // the generator has no R axes
  EXPECT_TRUE(cellTypeFits(CellType::Rhombohedral, 164));   // P -3 M 1
  EXPECT_TRUE(cellTypeFits(CellType::Hexagonal, 194));
  EXPECT_EQ(crystalSystemName(crystalSystemOf(150)), "trigonal");
  EXPECT_TRUE(rhombohedralLattice("R 3"));
  EXPECT_FALSE(rhombohedralLattice("P 3"));
}

}  // namespace
}  // namespace difral::cell
