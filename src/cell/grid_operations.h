#pragma once
// The edits of the workbench grids as operations on plain parameters: what the "Data" and
// "Standard" menu commands (grid_editing.h) do once they have their answers. Column numbers are
// the data grid's: 1 H, 2 K, 3 L, 4 the position value, 5 the weight. Failures throw, and rows
// already changed stay changed.
#include "cell/workbench.h"

namespace difral::cell {

inline bool isDataColumn(long column) { return column >= kColH && column <= kColWeight; }

enum class SortOutcome { Sorted, NothingToDo, NotAvailable };

// Sorts the filled rows by their value so that the angles ascend (d descends). Fewer than two
// filled rows: nothing to do. The grid keeps one empty row after them, at least 25 rows; energy
// values are not sorted (the rows are resized all the same).
SortOutcome sortDataRows(Workbench& wb);

// An empty row at `position`, the rows below moving down; nothing for positions outside
// 1..Rows - 3.
void insertDataRow(TextGrid& dataGrid, long position);
// Row `position` removed, the rows below moving up; nothing for positions outside 1..Rows - 3.
void deleteDataRow(TextGrid& dataGrid, long position);
// Empties one column of every data row (0 clears the row numbers). Throws std::out_of_range for
// a column outside the grid.
void clearDataColumn(TextGrid& dataGrid, long column);

// Adds `value` to every data row of a column, empty rows included ("####0.00###").
void addToColumn(TextGrid& dataGrid, int column, float value);
// Multiplies a column by `factor` down to its first empty cell ("####0.0000#").
void scaleColumn(TextGrid& dataGrid, int column, float factor);

enum class ColumnOperation { Add, AddReciprocal, Multiply, MultiplyReciprocal };

// target = target (op) source, down to the first empty source cell ("####0.0000#"). Throws
// std::domain_error for a reciprocal of 0.
void combineColumns(TextGrid& dataGrid, int target, int source, ColumnOperation op);

// Adds 1 to the weights of rows first..last.
void addOneToWeights(TextGrid& dataGrid, long first, long last);

// n numbered data rows, the cells of the remaining rows kept; false (nothing done) below 5.
bool setDataRowCount(Workbench& wb, long rows);

// Empties both columns of the standard grid, keeping its rows.
void clearStandardColumns(TextGrid& standardGrid);

}  // namespace difral::cell
