#include "cell/grid_keys.h"

#include <gtest/gtest.h>

#include "cell/workbench.h"

namespace difral::cell {
namespace {

void type(TextGrid& g, std::initializer_list<int> keys, bool data = true) {
  for (int k : keys) data ? keyDataGrid(g, k) : keyStandardGrid(g, k);
}

constexpr int d(int digit) { return kKeyDigit0 + digit; }

TEST(DataGridKeys, EditingKeys) {
  Workbench wb;
  TextGrid& g = wb.grid;
  g.select(2, 4);
  type(g, {d(1), d(2), kKeyComma, d(5), kKeyPeriod, d(0)});
  EXPECT_EQ(g.text(2, 4), "12.5.0");
  type(g, {kKeyBackspace, kKeyBackspace, kKeyDelete, kKeyMinus});
  EXPECT_EQ(g.text(2, 4), "-2.5");
  // Keypad digits (96-105) and letters do nothing.
  type(g, {96, 101, 65});
  EXPECT_EQ(g.text(2, 4), "-2.5");
  g.select(3, 4);
  type(g, {kKeyBackspace, kKeyDelete});
  EXPECT_EQ(g.text(3, 4), "");
}

TEST(DataGridKeys, NothingHappensInTheHeaderRowOrTheNumberColumn) {
  Workbench wb;
  TextGrid& g = wb.grid;
  g.select(0, 2);
  type(g, {d(7), kKeyEnter, kKeyMinus});
  EXPECT_EQ(g.text(0, 2), "K");
  EXPECT_EQ(g.col(), 2);
  g.select(5, 0);
  type(g, {d(7), kKeyEnter, kKeyBackspace});
  EXPECT_EQ(g.text(5, 0), "5");
  EXPECT_EQ(g.row(), 5);
  EXPECT_EQ(g.col(), 0);
}

TEST(DataGridKeys, EnterWalksTheRowAndTheClickRuleKeepsAnEmptyRowAtTheBottom) {
  Workbench wb;
  TextGrid& g = wb.grid;
  g.select(3, 1);
  type(g, {kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter});
  EXPECT_EQ(g.col(), 5);
  type(g, {kKeyEnter});
  EXPECT_EQ(g.row(), 4);
  EXPECT_EQ(g.col(), 1);
  EXPECT_EQ(g.rows(), 100);

  // Enter from column 5 of the last row adds a row (without a number) and moves into it.
  g.select(99, 5);
  type(g, {kKeyEnter});
  EXPECT_EQ(g.rows(), 101);
  EXPECT_EQ(g.row(), 100);
  EXPECT_EQ(g.col(), 1);
  EXPECT_EQ(g.text(100, 0), "");

  // Enter in another column of the last row applies the click rule: a numbered row and its
  // number cell.
  type(g, {kKeyEnter});
  EXPECT_EQ(g.rows(), 102);
  EXPECT_EQ(g.row(), 101);
  EXPECT_EQ(g.col(), 0);
  EXPECT_EQ(g.text(101, 0), "101");
}

TEST(ClickRules, OnlyTheLastRowGrowsTheGrid) {
  Workbench wb;
  wb.grid.select(50, 3);
  clickDataGrid(wb.grid);
  EXPECT_EQ(wb.grid.rows(), 100);
  EXPECT_EQ(wb.grid.row(), 50);
  wb.grid.select(99, 3);
  clickDataGrid(wb.grid);
  EXPECT_EQ(wb.grid.rows(), 101);
  EXPECT_EQ(wb.grid.row(), 100);
  EXPECT_EQ(wb.grid.col(), 0);
  EXPECT_EQ(wb.grid.text(100, 0), "100");

  wb.grid1.select(49, 1);
  clickStandardGrid(wb.grid1);
  EXPECT_EQ(wb.grid1.rows(), 51);
  EXPECT_EQ(wb.grid1.row(), 49);
}

TEST(StandardGridKeys, EnterAlternatesColumnsAndMinusDoesNothing) {
  Workbench wb;
  TextGrid& g = wb.grid1;
  g.select(1, 0);
  type(g, {d(3), kKeyPeriod, d(1), kKeyMinus, kKeyEnter}, false);
  EXPECT_EQ(g.text(1, 0), "3.1");
  EXPECT_EQ(g.col(), 1);
  type(g, {d(4), kKeyEnter}, false);
  EXPECT_EQ(g.row(), 2);
  EXPECT_EQ(g.col(), 0);
  g.select(0, 0);
  type(g, {d(4)}, false);
  EXPECT_EQ(g.text(0, 0), "Theor. ");
  g.select(49, 1);
  type(g, {kKeyEnter}, false);
  EXPECT_EQ(g.rows(), 51);
  EXPECT_EQ(g.row(), 50);
  EXPECT_EQ(g.col(), 0);
}

}  // namespace
}  // namespace difral::cell
