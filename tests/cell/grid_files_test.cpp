/*
 * Feeds text and grids straight to the import and export functions, with no dialog or file on
 * disk, and compares the counts, the cells and the generated text.
 */
#include "cell/grid_files.h"

#include <gtest/gtest.h>

namespace difral::cell {
namespace {

TEST(AppendDataRecords, CountsTheRecordsAndFlagsOneCutOffByTheEnd) {
  struct Case {
    std::string bytes;
    GridImport import;
    long records;
    bool complete;
    std::string lastWeight;
  };
  // The third text ends after h and k of its last record. That record is not counted, sets
  // complete to false and leaves row 3 without an H. Records of four values get the weight 1.
  const Case cases[] = {
      {"1 1 0 3.52\r\n2 0 0 2.71\r\n", {0, RecordValues::Four}, 2, true, "1"},
      {"skip\r\n1 1 0 3.52\r\n2 0 0 2.71\r\n", {1, RecordValues::Four}, 2, true, "1"},
      {"1 1 0 3.52 7\n2 0 0 2.71 3\n2 1", {0, RecordValues::Five}, 2, false, "3"},
  };
  for (const auto& c : cases) {
    Workbench wb;
    const ImportResult result = appendDataRecords(c.bytes, c.import, wb.dataGrid);
    EXPECT_EQ(result.records, c.records) << c.bytes;
    EXPECT_EQ(result.complete, c.complete) << c.bytes;
    EXPECT_EQ(wb.dataGrid.text(2, kColValue), "2.71");
    EXPECT_EQ(wb.dataGrid.text(2, kColWeight), c.lastWeight);
    EXPECT_EQ(wb.dataGrid.text(3, kColH), "");
  }
}

TEST(GridFileText, DataAndStandardGridsAsTheExportsWriteThem) {
  Workbench wb;
  for (int c = kColH; c <= kColWeight; ++c)
    wb.dataGrid.setText(1, c, std::vector<std::string>{"1", "1", "0", "3.5231", "1"}[c - 1]);
  EXPECT_EQ(dataGridFileText(wb.dataGrid),
            "H        K        L     d /A   weigth\r\n"
            "1        1        0   3.5231        1\r\n");
  wb.standardGrid.setText(1, 0, "2.5");
  wb.standardGrid.setText(1, 1, "2.51");
  EXPECT_EQ(standardGridFileText(wb.standardGrid),
            "theoretical    observed\r\n2.5     2.51\r\n");
  const auto peaks = simulatedPeaksOf(wb.dataGrid, 1);
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_EQ(peaks[0].h, 1);
  // The position has float precision, so the expectation needs the f suffix; the double 3.5231
  // would not compare equal.
  EXPECT_EQ(peaks[0].position, 3.5231f);
}

}  // namespace
}  // namespace difral::cell
