/*
 * Calls the sort, combine, clear and resize functions directly and checks return values,
 * exceptions and cells.
 */
#include "cell/grid_operations.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace difral::cell {
namespace {

TEST(SortDataRows, OutcomesWithoutAnyDialog) {
  Workbench wb;
  EXPECT_EQ(sortDataRows(wb), SortOutcome::NothingToDo);
  wb.dataGrid.setText(1, kColValue, "3");
  wb.dataGrid.setText(2, kColValue, "2");
  EXPECT_EQ(sortDataRows(wb), SortOutcome::Sorted);
  // d descends, so the angles ascend.
  EXPECT_EQ(wb.dataGrid.text(1, kColValue), "3");
  setDataType(wb, DataType::Energy);
  EXPECT_EQ(sortDataRows(wb), SortOutcome::NotAvailable);
  // Still the 25 rows of the sort before; the refused one does not resize.
  EXPECT_EQ(wb.dataGrid.rows(), 25);
}

// 2 / 4 writes 0.5000 into row 1, then the zero in row 2 throws before that row changes. A caller
// that catches the exception has a partly changed column.
TEST(CombineColumns, AReciprocalOfZeroThrowsAfterTheRowsAboveChanged) {
  Workbench wb;
  TextGrid& g = wb.dataGrid;
  for (long r = 1; r <= 3; ++r) g.setText(r, kColValue, "2");
  g.setText(1, kColWeight, "4");
  g.setText(2, kColWeight, "0");
  g.setText(3, kColWeight, "1");
  EXPECT_THROW(combineColumns(g, kColValue, kColWeight, ColumnOperation::MultiplyReciprocal),
               std::domain_error);
  EXPECT_EQ(g.text(1, kColValue), "0.5000");
  EXPECT_EQ(g.text(2, kColValue), "2");
  EXPECT_THROW(clearDataColumn(g, 6), std::out_of_range);
  // 4 is below the minimum of 5 data rows.
  EXPECT_FALSE(setDataRowCount(wb, 4));
  EXPECT_EQ(g.rows(), 100);
}

}  // namespace
}  // namespace difral::cell
