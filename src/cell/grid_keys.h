#pragma once
// Typing in the workbench grids. The grids are not edited in place: the window hands every
// mouse click and key press to these rules, which keep an empty row at the bottom of each grid.
#include "cell/text_grid.h"

namespace difral::cell {

// Key codes as the grids receive them (main keyboard only; keypad digits are other keys).
inline constexpr int kKeyBackspace = 8, kKeyEnter = 13, kKeyDelete = 46, kKeyDigit0 = 48,
                     kKeyDigit9 = 57, kKeyComma = 188, kKeyMinus = 189, kKeyPeriod = 190;

// A click (or the places that apply the click rule): in the last row the grid gains a row;
// the data grid numbers it and moves to its number cell.
void clickDataGrid(TextGrid& grid);
void clickStandardGrid(TextGrid& grid);

// A key press in the current cell.
void keyDataGrid(TextGrid& grid, int key);
void keyStandardGrid(TextGrid& grid, int key);

}  // namespace difral::cell
