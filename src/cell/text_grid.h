#pragma once
// A grid of text cells with fixed header rows and columns and a current cell, as the workbench
// shows its reflection lists. Every cell holds text; numbers are read back with leadingNumber.
#include <functional>
#include <string>
#include <vector>

namespace difral::cell {

class TextGrid {
 public:
  TextGrid(long rows, int cols, int fixedRows, int fixedCols);

  long rows() const { return static_cast<long>(cells_.size()); }
  int cols() const { return cols_; }
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }

  // Changes the row count (never below the fixed rows); cells of the remaining rows are kept and
  // new rows are empty. The current row moves up when its row goes.
  void setRows(long rows);
  void addRow() { setRows(rows() + 1); }
  void setCols(int cols);

  // Throws std::out_of_range for a cell outside the grid.
  const std::string& text(long row, int col) const;
  void setText(long row, int col, std::string text);
  // The cell read as its leading-number value (empty text reads as 0).
  double number(long row, int col) const;
  bool empty(long row, int col) const { return text(row, col).empty(); }

  long row() const { return row_; }
  int col() const { return col_; }
  // Makes (row, col) the current cell; throws std::out_of_range outside the grid.
  void select(long row, int col);
  bool onLastRow() const { return row_ == rows() - 1; }

  // Called after every change (cells, size, current cell), so a view can follow.
  void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  void check(long row, int col) const;
  void changed() {
    if (observer_) observer_();
  }

  int cols_;
  int fixedRows_;
  int fixedCols_;
  std::vector<std::vector<std::string>> cells_;
  long row_;
  int col_;
  std::function<void()> observer_;
};

}  // namespace difral::cell
