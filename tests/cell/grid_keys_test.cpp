/*
 * Sends key codes to the handlers of the data and the standard grid and checks the cell text and
 * the selection they leave. A handler works on the selected cell of the grid it is given, so a
 * test selects first and then types, and both carry over from key to key. The click functions are
 * tested on the same grids because Enter in the last row can apply the click rule.
 */
#include "cell/grid_keys.h"

#include <gtest/gtest.h>

#include "cell/workbench.h"

namespace difral::cell {
namespace {

// Sends the keys one at a time, so a key acts on the state left by the one before; data = false
// routes them to the standard grid.
void type(TextGrid& g, std::initializer_list<int> keys, bool data = true) {
  for (int k : keys) data ? keyDataGrid(g, k) : keyStandardGrid(g, k);
}

constexpr int d(int digit) { return kKeyDigit0 + digit; }

TEST(DataGridKeys, EditingKeys) {
  Workbench wb;
  TextGrid& g = wb.dataGrid;
  g.select(2, 4);
  // Comma and period both enter a point, and the text is not checked as a number while typing.
  type(g, {d(1), d(2), kKeyComma, d(5), kKeyPeriod, d(0)});
  EXPECT_EQ(g.text(2, 4), "12.5.0");
  // The two Backspaces shorten 12.5.0 to 12.5, Delete removes the first character and Minus puts a
  // sign in front: 2.5, then -2.5.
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
  TextGrid& g = wb.dataGrid;
  g.select(0, 2);
  // Enter is among the keys because it would show up as a moved selection.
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
  TextGrid& g = wb.dataGrid;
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
  wb.dataGrid.select(50, 3);
  clickDataGrid(wb.dataGrid);
  EXPECT_EQ(wb.dataGrid.rows(), 100);
  EXPECT_EQ(wb.dataGrid.row(), 50);
  wb.dataGrid.select(99, 3);
  clickDataGrid(wb.dataGrid);
  EXPECT_EQ(wb.dataGrid.rows(), 101);
  EXPECT_EQ(wb.dataGrid.row(), 100);
  EXPECT_EQ(wb.dataGrid.col(), 0);
  EXPECT_EQ(wb.dataGrid.text(100, 0), "100");

  // The standard grid grows as well, from 50 to 51 rows, but the selection stays at row 49 instead
  // of moving into the new row.
  wb.standardGrid.select(49, 1);
  clickStandardGrid(wb.standardGrid);
  EXPECT_EQ(wb.standardGrid.rows(), 51);
  EXPECT_EQ(wb.standardGrid.row(), 49);
}

// The columns are 0 and 1, so Enter goes from 0 to 1 and then to column 0 of the next row, adding
// that row when there is none.
TEST(StandardGridKeys, EnterAlternatesColumnsAndMinusDoesNothing) {
  Workbench wb;
  TextGrid& g = wb.standardGrid;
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
