#pragma once
// The "Data" and "Standard" menu commands that edit the workbench grids as tables of text:
// sorting, inserting and deleting rows, column arithmetic, clearing and resizing, and the skip
// count of the workbench's imports. Each command asks through the Ui, calls its operation
// (grid_operations.h) and traps its own failures.
#include "cell/workbench.h"

namespace difral {
class Ui;
}

namespace difral::cell {

// "Sort": the filled rows by their value, so that the angles ascend.
void sortDataGrid(Workbench& wb, Ui& ui);
// "Insert Row" and "Delete Row" at an asked position; positions below 1 or near the end do
// nothing.
void insertRow(Workbench& wb, Ui& ui);
void deleteRow(Workbench& wb, Ui& ui);
// "Delete column": empties one column of every data row.
void deleteColumn(Workbench& wb, Ui& ui);

// "Add to column" > "a constant value", "column ", "1/column ", "to weight: 1".
void addConstant(Workbench& wb, Ui& ui);
void addColumn(Workbench& wb, Ui& ui);
void addReciprocalColumn(Workbench& wb, Ui& ui);
void addToWeights(Workbench& wb, Ui& ui);

// "Multiply column" > "with a constant value", "with column", "with 1/column".
void multiplyConstant(Workbench& wb, Ui& ui);
void multiplyColumn(Workbench& wb, Ui& ui);
void multiplyReciprocalColumn(Workbench& wb, Ui& ui);

// "Clear data grid": 99 numbered empty rows.
void clearDataGrid(Workbench& wb);
// "Set the number of rows".
void setNumberOfRows(Workbench& wb, Ui& ui);
// "Clear std. grid": empties both columns, keeps the rows.
void clearStandardGrid(Workbench& wb, Ui& ui);

// "&Ignore": the number of leading lines the workbench's imports skip, shown in the caption.
void setIgnoreCount(Workbench& wb, Ui& ui);
std::string ignoreCaptionFor(long count);

}  // namespace difral::cell
