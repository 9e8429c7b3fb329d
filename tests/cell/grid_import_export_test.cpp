/*
 * Drives the import and export commands from the file choice to the filled grid or the written
 * text. Imports read sample files below kData; exports to a file write into a TempDir and are read
 * back as text. ScriptedUi supplies paths and answers and records the printed lines. The Session
 * carries the input file name and the simulated peaks for the graph, the Workbench the two grids.
 * Skip count and existing cells are set before the command runs, because they decide which lines
 * are read and where new records go.
 */
#include "cell/grid_import_export.h"

#include <gtest/gtest.h>

#include "cell/data_conversion.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace difral::cell {
namespace {

using testing::ScriptedUi;
using testing::TempDir;

// DIFRAL_TEST_DATA is a macro that the build has to define as the directory of the test data.
const std::filesystem::path kData = std::filesystem::path(DIFRAL_TEST_DATA) / "cell";

// Leaves out column 0, the row number, so a data grid row compares as H, K, L, value and weight.
std::vector<std::string> row(const TextGrid& g, long r) {
  std::vector<std::string> out;
  for (int c = 1; c < g.cols(); ++c) out.push_back(g.text(r, c));
  return out;
}

using Row = std::vector<std::string>;

// Three records come in. Their missing weight is filled with 1, and the grid grows from 100 to 103
// rows even though empty rows were free.
TEST(ImportData, FourValuesFillAnEmptyGridAndReport) {
  Session session;
  Workbench wb;
  ScriptedUi ui;
  ui.answerFile(kData / "hkl4.txt");
  importData(session, ui, wb, RecordValues::Four);
  EXPECT_EQ(row(wb.dataGrid, 1), (Row{"1", "1", "0", "3.52", "1"}));
  EXPECT_EQ(row(wb.dataGrid, 3), (Row{"2", "1", "1", "2.21", "1"}));
  EXPECT_EQ(row(wb.dataGrid, 4), (Row{"", "", "", "", ""}));
  EXPECT_EQ(wb.dataGrid.rows(), 103);
  const std::string path = (kData / "hkl4.txt").string();
  // The whole list is compared, so the order of the lines counts too; the skip count is reported
  // even when it is 0.
  EXPECT_EQ(
      ui.lines(),
      (std::vector<std::string>{
          std::string(kSeparator), path + " open; this file must have h,k,l and d, theta or 2theta",
          "0 line(s) will be ignored.", "One data set per line is expected, without the intensity.",
          "The data will be appended to grid."}));
  EXPECT_EQ(ui.fileChoices.at(0).title, "Difral 2.0 - Input file");
}

// The first line of the file is skipped, so two records come in, and they start at row 6, right
// below the five rows that have an H.
TEST(ImportData, SkipCountAndAppendingAfterFilledRows) {
  Session session;
  Workbench wb;
  wb.ignoreCount = 1;
  for (int r = 1; r <= 5; ++r) wb.dataGrid.setText(r, 1, "9");
  ScriptedUi ui;
  ui.answerFile(kData / "hkl4.txt");
  importData(session, ui, wb, RecordValues::Four);
  EXPECT_EQ(wb.dataGrid.text(5, 1), "9");
  EXPECT_EQ(row(wb.dataGrid, 6), (Row{"2", "0", "0", "2.71", "1"}));
  EXPECT_EQ(row(wb.dataGrid, 7), (Row{"2", "1", "1", "2.21", "1"}));
  EXPECT_EQ(wb.dataGrid.text(8, 1), "");
  EXPECT_EQ(ui.lines().at(2), "1 line(s) will be ignored.");
}

// Rows 1 and 2 hold values but no H. The import treats a row without an H as free, so 22.5 and
// 31.9 are replaced. The last record stops early and leaves no H in row 3.
TEST(ImportData, PeaksWithoutHAreOverwrittenAndAPartialLastRecordIsDropped) {
  Session session;
  Workbench wb;
  wb.dataGrid.setText(1, 4, "22.5");
  wb.dataGrid.setText(2, 4, "31.9");
  wb.ignoreCount = 1;
  ScriptedUi ui;
  ui.answerFile(kData / "hkl5.txt");
  importData(session, ui, wb, RecordValues::Five);
  EXPECT_EQ(row(wb.dataGrid, 1), (Row{"1", "1", "0", "3.52", "2"}));
  EXPECT_EQ(row(wb.dataGrid, 2), (Row{"2", "0", "0", "2.71", "0.5"}));
  EXPECT_EQ(wb.dataGrid.text(3, 1), "");
  EXPECT_EQ(ui.lines().at(1),
            (kData / "hkl5.txt").string() +
                " open; this file must have h,k,l and d, theta or 2theta, weigth");
}

// std::nullopt is a cancelled file choice. It also empties the name kept from an earlier import,
// so old.txt does not stay behind as the current input, and nothing is printed.
TEST(ImportData, CancelledDialogForgetsTheFile) {
  Session session;
  session.inputFileName = "old.txt";
  Workbench wb;
  ScriptedUi ui;
  ui.answerFile(std::nullopt);
  importData(session, ui, wb, RecordValues::Four);
  EXPECT_TRUE(session.inputFileName.empty());
  EXPECT_TRUE(ui.lines().empty());
}

TEST(ImportCalibration, PairsIntoTheStandardGridAndAnIncompletePairReports) {
  Session session;
  Workbench wb;
  wb.ignoreCount = 1;
  // An observed value alone makes row 1 count as used, so the new data start at row 2. The data
  // grid differs: there a row without an H is overwritten.
  wb.standardGrid.setText(1, 1, "10");
  ScriptedUi ui;
  ui.answerFile(kData / "calibration.txt");
  importCalibration(session, ui, wb);
  EXPECT_EQ(wb.standardGrid.text(1, 1), "10");
  EXPECT_EQ(wb.standardGrid.text(2, 0), "28.443");
  EXPECT_EQ(wb.standardGrid.text(2, 1), "28.47");
  EXPECT_EQ(wb.standardGrid.text(3, 0), "47.303");
  EXPECT_EQ(wb.standardGrid.text(4, 0), "");
  EXPECT_EQ(wb.standardGrid.rows(), 52);
  const auto lines = ui.lines();
  // An ASSERT, because the index accesses below would run past the end of a shorter vector.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "2 columns of data are expected");
  EXPECT_EQ(lines[2], (kData / "calibration.txt").string() +
                          " open; this file must have internal standard data.");
  EXPECT_EQ(lines[4], "The data will be added to standard grid.");
  EXPECT_EQ(lines[5], "Unexpected error....");
}

// A skip of 1 takes one value and leaves the next: from the accepted 10 on, 10, 30 and 50 go to
// rows 1 to 3 and the values between them are dropped.
TEST(InputDataInColumn, AcceptedFirstValueThenEveryOtherOne) {
  Session session;
  Workbench wb;
  ScriptedUi ui;
  ui.answerInput("Which column in grid you want to modify (H is in 1) :", "4")
      .answerInput("Read one data, skip n... Insert n (0 if you want all data):", "1")
      .answerFile(kData / "column.txt")
      .answerMessage("10\r\nThis is the first data you want ?", Answer::Yes);
  inputDataInColumn(session, ui, wb, WhichGrid::Data);
  EXPECT_TRUE(ui.finished());
  EXPECT_EQ(wb.dataGrid.text(1, 4), "10");
  EXPECT_EQ(wb.dataGrid.text(2, 4), "30");
  EXPECT_EQ(wb.dataGrid.text(3, 4), "50");
  EXPECT_EQ(wb.dataGrid.text(4, 4), "");
  // The question has three outcomes: Yes starts with this value, No offers the next one, Cancel
  // ends the command without storing. The next test takes the other two.
  EXPECT_EQ(ui.messages.at(0).buttons, Buttons::YesNoCancel);
  EXPECT_EQ(ui.messages.at(0).defaultAnswer, Answer::No);
  EXPECT_EQ(ui.lines().at(1), (kData / "column.txt").string() + " open; read one data, skip 1");
}

// No rejects 10 and offers 20, which then lands in row 1. The column answer counts from 1 but the
// grid index from 0, so answer 2 writes to text(r, 1).
TEST(InputDataInColumn, StandardGridNoAndCancel) {
  Session session;
  Workbench wb;
  {
    ScriptedUi ui;
    ui.answerInput("In which column you want to input data (1 or 2) :", "2")
        .answerInput("Read one data, skip n... Insert n (0 if you want all data):", "0")
        .answerFile(kData / "column.txt")
        .answerMessage("10\r\nThis is the first data you want ?", Answer::No)
        .answerMessage("20\r\nThis is the first data you want ?", Answer::Yes);
    inputDataInColumn(session, ui, wb, WhichGrid::Standard);
    EXPECT_EQ(wb.standardGrid.text(1, 1), "20");
    EXPECT_EQ(wb.standardGrid.text(4, 1), "50");
    EXPECT_EQ(wb.standardGrid.text(1, 0), "");
  }
  {
    // Has its own workbench, so the cells written by the block above play no part in what Cancel
    // leaves behind.
    Workbench fresh;
    ScriptedUi ui;
    ui.answerInput("In which column you want to input data (1 or 2) :", "1")
        .answerInput("Read one data, skip n... Insert n (0 if you want all data):", "0")
        .answerFile(kData / "column.txt")
        .answerMessage("10\r\nThis is the first data you want ?", Answer::Cancel);
    inputDataInColumn(session, ui, fresh, WhichGrid::Standard);
    EXPECT_EQ(fresh.standardGrid.text(1, 0), "");
  }
  {
    // A skip count above 10 ends the command before the file is asked.
    ScriptedUi ui;
    ui.answerInput("In which column you want to input data (1 or 2) :", "1")
        .answerInput("Read one data, skip n... Insert n (0 if you want all data):", "11");
    inputDataInColumn(session, ui, wb, WhichGrid::Standard);
    EXPECT_TRUE(ui.fileChoices.empty());
  }
}

TEST(ExportDataGrid, RightAlignedColumnsUpToTheFirstRowWithoutH) {
  TempDir dir;
  Session session;
  Workbench wb;
  const char* cells[] = {"1", "1", "0", "3.5231", "1"};
  for (int c = 1; c <= 5; ++c) wb.dataGrid.setText(1, c, cells[c - 1]);
  wb.dataGrid.setText(2, 1, "2");
  wb.dataGrid.setText(2, 4, "123456789.5");
  // Row 3 has no H and ends the export, so this 7 behind the gap is not written.
  wb.dataGrid.setText(4, 1, "7");
  ScriptedUi ui;
  ui.answerFile(dir.file("grid.txt"));
  exportDataGrid(session, ui, wb);
  // Cells after the first are right-aligned to nine characters. In the second row the empty K and
  // L give 18 blanks, and the value, too long for nine, gets one blank in front: 19 in total. The
  // empty weight adds the nine blanks at the end.
  EXPECT_EQ(dir.read("grid.txt"),
            "H        K        L     d /A   weigth\r\n"
            "1        1        0   3.5231        1\r\n"
            "2" +
                std::string(19, ' ') + "123456789.5         \r\n");
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{std::string(kSeparator), "Export data from grid....",
                                      "The file is " + dir.file("grid.txt").string(), "Done..."}));
  EXPECT_EQ(ui.fileChoices.at(0).title, "Difral 2.0 - Output file");
}

// A value without an H does not make a row to export. The heading of the value column follows the
// data type, here "2 theta" instead of "d /A".
TEST(ExportDataGrid, NoHInTheFirstRowWritesTheHeaderOnly) {
  TempDir dir;
  Session session;
  Workbench wb;
  setDataType(wb, DataType::TwoTheta);
  wb.dataGrid.setText(1, 4, "22.5");
  ScriptedUi ui;
  ui.answerFile(dir.file("peaks.txt"));
  exportDataGrid(session, ui, wb);
  EXPECT_EQ(dir.read("peaks.txt"), "H        K        L  2 theta   weigth\r\n");
}

// The theoretical value decides where the export ends. Row 2 is written with nine blanks for its
// missing observed value; row 3 is empty and stops the export before 99.
TEST(ExportStandardGrid, PairsUpToTheFirstEmptyTheoreticalValue) {
  TempDir dir;
  Session session;
  Workbench wb;
  wb.standardGrid.setText(1, 0, "28.443");
  wb.standardGrid.setText(1, 1, "28.47");
  wb.standardGrid.setText(2, 0, "47.303");
  wb.standardGrid.setText(4, 0, "99");
  ScriptedUi ui;
  ui.answerFile(dir.file("std.txt"));
  exportStandardGrid(session, ui, wb);
  EXPECT_EQ(dir.read("std.txt"),
            "theoretical    observed\r\n28.443    28.47\r\n47.303         \r\n");
  EXPECT_EQ(ui.lines().at(1), "Export standard data from grid....");
}

// A fresh workbench holds d values, so the command has to convert the grid before it takes the
// peaks; the changed label shows that the grid itself is converted and not a copy.
TEST(ExportDataGridToGraphic, ConvertsDToTwoThetaAndFillsTheSimulatedPeaks) {
  Session session;
  Workbench wb;
  const char* r1[] = {"1", "0", "0", "4", "100"};
  const char* r2[] = {"2", "0", "-1", "2", "50.5"};
  for (int c = 1; c <= 5; ++c) {
    wb.dataGrid.setText(1, c, r1[c - 1]);
    wb.dataGrid.setText(2, c, r2[c - 1]);
  }
  // The callbacks capture these counters by reference, so the counters have to outlive the call.
  int shown = 0, refreshed = 0;
  ScriptedUi ui;
  exportDataGridToGraphic(session, ui, wb, GraphLink{[&] { ++shown; }, [&] { ++refreshed; }});
  EXPECT_EQ(wb.dataTypeLabel(), "2 theta");
  ASSERT_TRUE(session.simulatedReady);
  ASSERT_EQ(session.simulatedPeaks.size(), 2u);
  const SimulatedPeak& p = session.simulatedPeaks[1];
  EXPECT_EQ(p.h, 2);
  EXPECT_EQ(p.k, 0);
  EXPECT_EQ(p.l, -1);
  // d = 4 becomes 2 asin(1.540562 / 8) = 22.2056 degrees; the tolerance covers rounding.
  EXPECT_NEAR(session.simulatedPeaks[0].position, 22.20564, 1e-4);
  EXPECT_FLOAT_EQ(p.height, 50.5f);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(refreshed, 1);
}

// GraphLink{} carries no callbacks. The command stops at the message, before it marks simulated
// peaks as ready.
TEST(ExportDataGridToGraphic, EmptyGridHasNoPeaksToSend) {
  Session session;
  Workbench wb;
  ScriptedUi ui;
  ui.answerMessage("No peaks to send...", Answer::Ok);
  exportDataGridToGraphic(session, ui, wb, GraphLink{});
  EXPECT_TRUE(ui.finished());
  EXPECT_FALSE(session.simulatedReady);
}

TEST(ExportPeaksToWorkbench, ClearsTheGridAndFillsValuesAndHeights) {
  Workbench wb;
  wb.dataGrid.setText(1, 1, "3");
  wb.dataGrid.setText(7, 4, "old");
  ScriptedUi ui;
  int shown = 0;
  exportPeaksToWorkbench(ui, wb, {{22.2056412, 1200.456}, {31.5, 80}, {44.25, 7.04}},
                         [&] { ++shown; });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(wb.dataTypeLabel(), "2 theta");
  // One empty row after the peaks, so the grid's commands count the last peak too.
  EXPECT_EQ(wb.dataGrid.rows(), 5);
  EXPECT_EQ(filledDataRows(wb), 3);
  // The decimals follow the number: 22.2056412 is cut to 22.20564 and 31.5 padded to 31.500, while
  // the heights 1200.456 and 80 become 1200.46 and 80.0. H, K and L stay empty, since a peak has
  // no indices yet.
  EXPECT_EQ(row(wb.dataGrid, 1), (Row{"", "", "", "22.20564", "1200.46"}));
  EXPECT_EQ(row(wb.dataGrid, 2), (Row{"", "", "", "31.500", "80.0"}));
  EXPECT_EQ(row(wb.dataGrid, 3), (Row{"", "", "", "44.250", "7.04"}));
  EXPECT_EQ(wb.dataGrid.text(3, 0), "3");

  // One peak is not enough: the command answers with the message and returns before the callback,
  // so shown stays at 1.
  ui.answerMessage("No peaks to send to the UnitCell...", Answer::Ok);
  exportPeaksToWorkbench(ui, wb, {{10, 1}}, [&] { ++shown; });
  EXPECT_TRUE(ui.finished());
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace difral::cell
