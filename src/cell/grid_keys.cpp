/*
 * Applies clicks and key presses to the current cell of a grid. Both key handlers deal with Enter
 * themselves and pass other keys to editKey, which rewrites the cell's whole text; the data grid
 * also handles minus itself. Row 0, and column 0 of the data grid, ignore keys.
 */
#include "cell/grid_keys.h"

#include <string>

namespace difral::cell {

namespace {

// Digits, the decimal point, Backspace and Delete act alike in both grids; true when handled.
bool editKey(TextGrid& grid, int key) {
  std::string t = grid.text(grid.row(), grid.col());
  if (key >= kKeyDigit0 && key <= kKeyDigit9) {
    t.push_back(static_cast<char>('0' + (key - kKeyDigit0)));
  } else if (key == kKeyComma || key == kKeyPeriod) {
    t.push_back('.');
  } else if (key == kKeyBackspace) {
    if (t.empty()) return true;
    t.pop_back();
  } else if (key == kKeyDelete) {
    if (t.empty()) return true;
    // Delete takes the first character and Backspace the last: "125" becomes "25" or "12".
    t.erase(0, 1);
  } else {
    return false;
  }
  grid.setText(grid.row(), grid.col(), std::move(t));
  return true;
}

}  // namespace

void clickDataGrid(TextGrid& grid) {
  if (!grid.onLastRow()) return;
  grid.addRow();
  const long last = grid.rows() - 1;
  grid.setText(last, 0, std::to_string(last));
  grid.select(last, 0);
}

void clickStandardGrid(TextGrid& grid) {
  if (grid.onLastRow()) grid.addRow();
}

void keyDataGrid(TextGrid& grid, int key) {
  if (grid.row() == 0 || grid.col() == 0) return;
  if (key == kKeyMinus) {
    grid.setText(grid.row(), grid.col(), "-" + grid.text(grid.row(), grid.col()));
    return;
  }
  if (key != kKeyEnter) {
    editKey(grid, key);
    return;
  }
  if (grid.col() == 5) {
    // The row must be added before the selection moves down, or there would be no row to select.
    if (grid.onLastRow()) grid.addRow();
    grid.select(grid.row() + 1, 1);
  } else {
    grid.select(grid.row(), grid.col() + 1);
    // In the last row this adds a row and selects its number cell.
    clickDataGrid(grid);
  }
}

void keyStandardGrid(TextGrid& grid, int key) {
  if (grid.row() == 0) return;
  if (key != kKeyEnter) {
    editKey(grid, key);
    return;
  }
  if (grid.col() == 1) {
    if (grid.onLastRow()) grid.addRow();
    grid.select(grid.row() + 1, 0);
  } else {
    grid.select(grid.row(), 1);
  }
}

}  // namespace difral::cell
