/*
 * Keeps a grid as one vector of strings per row, with each row holding cols_ cells. Access to a
 * single cell goes through check first, so a bad subscript throws before anything changes.
 * Resizing pulls the current cell back inside, and the observer is called last, when the grid is
 * consistent again.
 */
#include "cell/text_grid.h"

#include <stdexcept>

#include "text/numbers.h"

namespace difral::cell {

TextGrid::TextGrid(long rows, int cols, int fixedRows, int fixedCols)
    : cols_(cols), fixedRows_(fixedRows), fixedCols_(fixedCols), row_(fixedRows), col_(fixedCols) {
  // Guarantees one row below the headers, where the current cell starts.
  if (rows < fixedRows + 1) rows = fixedRows + 1;
  cells_.assign(static_cast<std::size_t>(rows),
                std::vector<std::string>(static_cast<std::size_t>(cols)));
}

void TextGrid::setRows(long rows) {
  if (rows < fixedRows_) rows = fixedRows_;
  if (rows < 1) rows = 1;
  cells_.resize(static_cast<std::size_t>(rows),
                std::vector<std::string>(static_cast<std::size_t>(cols_)));
  // With the current cell in row 60, cutting the grid to 5 rows leaves rows 0 to 4 and moves it to
  // row 4.
  if (row_ >= rows) row_ = rows - 1;
  changed();
}

void TextGrid::setCols(int cols) {
  if (cols < fixedCols_ + 1) cols = fixedCols_ + 1;
  cols_ = cols;
  for (auto& r : cells_) r.resize(static_cast<std::size_t>(cols));
  if (col_ >= cols) col_ = cols - 1;
  changed();
}

void TextGrid::check(long row, int col) const {
  if (row < 0 || row >= rows() || col < 0 || col >= cols_)
    throw std::out_of_range("Subscript out of range: cell (" + std::to_string(row) + ", " +
                            std::to_string(col) + ") is outside the grid");
}

const std::string& TextGrid::text(long row, int col) const {
  check(row, col);
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TextGrid::setText(long row, int col, std::string text) {
  check(row, col);
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(text);
  changed();
}

double TextGrid::number(long row, int col) const { return text::leadingNumber(text(row, col)); }

void TextGrid::select(long row, int col) {
  check(row, col);
  row_ = row;
  col_ = col;
  changed();
}

}  // namespace difral::cell
