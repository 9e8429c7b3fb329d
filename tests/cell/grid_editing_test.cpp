/*
 * Runs the grid editing commands on a fresh Workbench and reads the outcome from the cells, the
 * row count and the printed lines. ScriptedUi stands in for the dialogs: a test queues its
 * answers, calls the command and then looks at the prompts, lines() or finished(). Answers have to
 * be queued before the command that asks for them, in the order of its prompts. Where one test
 * runs several commands, the grid and the printed lines carry over, so later expectations depend
 * on earlier steps.
 */
#include "cell/grid_editing.h"

#include <gtest/gtest.h>

#include "cell/data_conversion.h"
#include "support/scripted_ui.h"

namespace difral::cell {
namespace {

using testing::ScriptedUi;

// First prompt of the add and multiply column commands. The answer is a grid column number: 4 is
// the value column, 5 the weight.
constexpr const char* kTarget = "Insert the data column you want to modify (H is in 1) :";
// The add and the multiply variant of the reciprocal command share this text, so the multiply test
// also expects a prompt that speaks of adding.
constexpr const char* kReciprocal =
    "Insert the number of column you want to add as 1/column (attention, data may be unusable "
    "after this operation) :";

// Both ends are included, so column(g, 4, 1, 3) returns three texts; a from above to gives an
// empty vector.
std::vector<std::string> column(const TextGrid& g, int c, long from, long to) {
  std::vector<std::string> out;
  for (long r = from; r <= to; ++r) out.push_back(g.text(r, c));
  return out;
}

// Fills column 4 from row 1 downwards and leaves other columns and later rows as they are.
void fillValues(Workbench& wb, std::initializer_list<const char*> values) {
  long r = 1;
  for (const char* v : values) wb.dataGrid.setText(r++, 4, v);
}

// Row 1 starts as value 30 with H 1 and weight 7, which shows whether whole rows move and not just
// the values. Ascending, 30 ends in row 3 and takes its 7 along; descending, it stays in row 1.
TEST(Sort, TwoThetaAscendsAndDDescends) {
  for (DataType type : {DataType::TwoTheta, DataType::D}) {
    Workbench wb;
    setDataType(wb, type);
    fillValues(wb, {"30", "10", "20"});
    wb.dataGrid.setText(1, 1, "1");
    wb.dataGrid.setText(1, 5, "7");
    ScriptedUi ui;
    sortDataGrid(wb, ui);
    // Sorting resizes the grid: the initial 100 rows become 25 for three filled rows, while 40
    // filled rows give 42 in the next test.
    EXPECT_EQ(wb.dataGrid.rows(), 25);
    if (type == DataType::TwoTheta) {
      EXPECT_EQ(column(wb.dataGrid, 4, 1, 3), (std::vector<std::string>{"10", "20", "30"}));
      // The two rows without an H come back with "0", so a sort does not preserve empty index
      // cells.
      EXPECT_EQ(column(wb.dataGrid, 1, 1, 3), (std::vector<std::string>{"0", "0", "1"}));
      EXPECT_EQ(wb.dataGrid.text(3, 5), "7");
    } else {
      EXPECT_EQ(column(wb.dataGrid, 4, 1, 3), (std::vector<std::string>{"30", "20", "10"}));
      EXPECT_EQ(wb.dataGrid.text(1, 5), "7");
    }
    EXPECT_EQ(ui.busyOn, 1);
    EXPECT_EQ(ui.busyOff, 1);
  }
}

TEST(Sort, GridSizeFollowsTheFilledRows) {
  Workbench wb;
  setDataType(wb, DataType::TwoTheta);
  // Rows 1 to 40 get 40 down to 1, the exact reverse of the wanted order.
  for (int r = 1; r <= 40; ++r) wb.dataGrid.setText(r, 4, std::to_string(41 - r));
  ScriptedUi ui;
  sortDataGrid(wb, ui);
  // An empty row stays after the sorted rows, so all 40 still count afterwards.
  EXPECT_EQ(wb.dataGrid.rows(), 42);
  EXPECT_EQ(wb.dataGrid.text(1, 4), "1");
  EXPECT_EQ(wb.dataGrid.text(40, 4), "40");
  EXPECT_EQ(filledDataRows(wb), 40);
}

// One value is too few to order, and Energy is a type the sort refuses. Both cases show a message
// and leave the grid alone: still 100 rows in the first, 30 still above 10 in the second.
TEST(Sort, ItsTwoMessages) {
  {
    Workbench wb;
    fillValues(wb, {"3"});
    ScriptedUi ui;
    ui.answerMessage("Trying to order the lines: there is nothing to do...", Answer::Ok);
    sortDataGrid(wb, ui);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(wb.dataGrid.rows(), 100);
  }
  {
    Workbench wb;
    setDataType(wb, DataType::Energy);
    fillValues(wb, {"30", "10"});
    ScriptedUi ui;
    ui.answerMessage("Sorry, not available here...", Answer::Ok);
    sortDataGrid(wb, ui);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(wb.dataGrid.text(1, 4), "30");
  }
}

TEST(InsertAndDeleteRow, MoveRowsAndRefusePositionsOutsideTheData) {
  Workbench wb;
  fillValues(wb, {"1", "2", "3"});
  ScriptedUi ui;
  ui.answerInput("Position in grid ?", "2");
  insertRow(wb, ui);
  EXPECT_EQ(wb.dataGrid.rows(), 101);
  EXPECT_EQ(column(wb.dataGrid, 4, 1, 4), (std::vector<std::string>{"1", "", "2", "3"}));
  EXPECT_EQ(wb.dataGrid.text(100, 0), "");  // not renumbered

  ui.answerInput("Position in grid ?", "1");
  deleteRow(wb, ui);
  EXPECT_EQ(wb.dataGrid.rows(), 102);
  EXPECT_EQ(column(wb.dataGrid, 4, 1, 4), (std::vector<std::string>{"", "2", "3", ""}));

  // Positions at Rows - 2 and beyond, and below 1, do nothing; the header row never moves.
  for (const char* p : {"100", "0", "-1"}) {
    // With 102 rows, Rows - 2 is 100, so "100" is the first position refused at the upper end; 0
    // is the header row. An answer is queued for both commands because they ask before they
    // refuse.
    ui.answerInput("Position in grid ?", p);
    insertRow(wb, ui);
    ui.answerInput("Position in grid ?", p);
    deleteRow(wb, ui);
  }
  EXPECT_EQ(wb.dataGrid.rows(), 102);
  EXPECT_EQ(wb.dataGrid.text(0, 4), "d /A");
  EXPECT_EQ(wb.dataGrid.text(1, 4), "");
  // Text that is not a number prints an error line, unlike the refused positions above, which
  // print nothing; lines() therefore holds just this one.
  ui.answerInput("Position in grid ?", "x");
  deleteRow(wb, ui);
  EXPECT_EQ(ui.lines(), std::vector<std::string>{"Error, mnuDeleteRow routine ..."});
}

// Answer 0 reaches the row number column and empties it too, seen at row 5, which held "5" before.
// 9 lies beyond the last column and ends in the error line.
TEST(DeleteColumn, EmptiesTheColumnAndReportsAColumnOutsideTheGrid) {
  Workbench wb;
  fillValues(wb, {"1", "2"});
  ScriptedUi ui;
  const std::string prompt =
      "Which column you want to delete ? (1 is H). Warning: no UNDO available ";
  ui.answerInput(prompt, "4");
  deleteColumn(wb, ui);
  EXPECT_EQ(wb.dataGrid.text(1, 4), "");
  ui.answerInput(prompt, "0");
  deleteColumn(wb, ui);
  EXPECT_EQ(wb.dataGrid.text(5, 0), "");
  ui.answerInput(prompt, "9");
  deleteColumn(wb, ui);
  EXPECT_EQ(ui.lines(), std::vector<std::string>{"Error, mnuDeleteColumn routine ..."});
}

TEST(AddConstant, EveryRowEmptyOnesIncluded) {
  Workbench wb;
  // Six rows are the header and data rows 1 to 5. The three without a value count as 0, so adding
  // 0.5 turns them into 0.50.
  wb.dataGrid.setRows(6);
  fillValues(wb, {"1", "2.25"});
  ScriptedUi ui;
  ui.answerInput(kTarget, "4")
      .answerInput(
          "Insert the value to add (attention, data may be unusable after this operation) :",
          "0.5");
  addConstant(wb, ui);
  EXPECT_EQ(column(wb.dataGrid, 4, 1, 5),
            (std::vector<std::string>{"1.50", "2.75", "0.50", "0.50", "0.50"}));
  // A column outside 1..5 ends the command before the value is asked.
  ui.answerInput(kTarget, "6");
  addConstant(wb, ui);
  EXPECT_TRUE(ui.finished());
}

// Column 5 has entries in rows 1 and 2, so adding stops at row 3, whose "3" keeps its text. The
// changed rows get four decimals: 1 + 2 = 3.0000, 2 + 4 = 6.0000.
TEST(AddColumns, StopAtTheFirstEmptySourceAndReportDivisionByZero) {
  Workbench wb;
  fillValues(wb, {"1", "2", "3"});
  wb.dataGrid.setText(1, 5, "2");
  wb.dataGrid.setText(2, 5, "4");
  ScriptedUi ui;
  ui.answerInput(kTarget, "4")
      .answerInput(
          "Insert the number of column you want to add (attention, data may be unusable "
          "after this operation) :",
          "5");
  addColumn(wb, ui);
  EXPECT_EQ(column(wb.dataGrid, 4, 1, 3), (std::vector<std::string>{"3.0000", "6.0000", "3"}));

  // Row 1 is done before the zero in row 2 is met: 3 + 1/2 = 3.5000 is kept, row 2 stays at
  // 6.0000, and the failure becomes a printed line.
  wb.dataGrid.setText(2, 5, "0");
  ui.answerInput(kTarget, "4").answerInput(kReciprocal, "5");
  addReciprocalColumn(wb, ui);
  EXPECT_EQ(column(wb.dataGrid, 4, 1, 2), (std::vector<std::string>{"3.5000", "6.0000"}));
  EXPECT_EQ(ui.lines(), std::vector<std::string>{"Error in mnuAddr _click routine."});
}

// The range includes both ends. An empty weight counts as 0, so row 2 goes from 1 to 2 and row 3
// from empty to 1.
TEST(AddToWeights, AddsOneOverTheRowRange) {
  Workbench wb;
  wb.dataGrid.setText(2, 5, "1");
  ScriptedUi ui;
  ui.answerInput("Input the starting row", "2").answerInput("Input the ending row", "3");
  addToWeights(wb, ui);
  EXPECT_EQ(column(wb.dataGrid, 5, 1, 4), (std::vector<std::string>{"", "2", "1", ""}));
  // prompts[1] is the question for the ending row; its default is the last data row, 99 in a grid
  // of 100 rows.
  EXPECT_EQ(ui.prompts.at(1).defaultText, "99");
  ui.answerInput("Input the starting row", "0").answerInput("Input the ending row", "3");
  addToWeights(wb, ui);
  EXPECT_EQ(wb.dataGrid.text(1, 5), "");
}

// Values carry through the three multiplications: row 1 goes 1, 2, 0.5, 2 and row 2 goes 2.5, 5,
// 5, 15. Row 4 has no value and stays empty, whereas adding a constant also writes to empty rows.
TEST(Multiply, ConstantColumnAndReciprocal) {
  Workbench wb;
  fillValues(wb, {"1", "2.5", "3"});
  ScriptedUi ui;
  ui.answerInput(kTarget, "4")
      .answerInput(
          "Insert the value you want to multiply with (attention, data may be unusable "
          "after this operation) :",
          "2");
  multiplyConstant(wb, ui);
  EXPECT_EQ(column(wb.dataGrid, 4, 1, 4), (std::vector<std::string>{"2.0000", "5.0000", "6.0000", ""}));

  wb.dataGrid.setText(1, 5, "4");
  // The zero stops the reciprocal pass after row 1, where 2 / 4 gives 0.5000; row 2 keeps 5.0000.
  wb.dataGrid.setText(2, 5, "0");
  ui.answerInput(kTarget, "4").answerInput(kReciprocal, "5");
  multiplyReciprocalColumn(wb, ui);
  EXPECT_EQ(column(wb.dataGrid, 4, 1, 2), (std::vector<std::string>{"0.5000", "5.0000"}));

  wb.dataGrid.setText(2, 5, "3");
  ui.answerInput(kTarget, "4")
      .answerInput(
          "Insert the number of column you want to multiply with (attention, data may be "
          "unusable after this operation) :",
          "5");
  multiplyColumn(wb, ui);
  // Row 3 has nothing in column 5, so it is left at 6.0000.
  EXPECT_EQ(column(wb.dataGrid, 4, 1, 3), (std::vector<std::string>{"2.0000", "15.0000", "6.0000"}));

  ui.answerInput(kTarget, "x");
  multiplyColumn(wb, ui);
  ui.answerInput(kTarget, "y");
  multiplyConstant(wb, ui);
  // The first line comes from the zero divisor, the other two from the answers x and y.
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{"Error in mnuAddr _click routine.",
                                                  "Error in mnuMultiply _click routine.",
                                                  "Error in mnuMultiplyconst _click routine."}));
}

TEST(WholeGrid, ClearSetRowsAndClearStandard) {
  Workbench wb;
  fillValues(wb, {"1", "2"});
  wb.dataGrid.setRows(150);
  clearDataGrid(wb);
  EXPECT_EQ(wb.dataGrid.rows(), 100);
  EXPECT_EQ(wb.dataGrid.text(1, 4), "");
  EXPECT_EQ(wb.dataGrid.text(99, 0), "99");
  EXPECT_EQ(wb.dataGrid.text(0, 4), "d /A");

  ScriptedUi ui;
  // 3 is below the minimum of 5, so the size stays at 100. The later 120 data rows plus the header
  // make 121; new rows are numbered and existing cells kept.
  ui.answerInput("How many data rows you want ?", "3");
  setNumberOfRows(wb, ui);
  EXPECT_EQ(wb.dataGrid.rows(), 100);
  wb.dataGrid.setText(5, 4, "keep");
  ui.answerInput("How many data rows you want ?", "120");
  setNumberOfRows(wb, ui);
  EXPECT_EQ(wb.dataGrid.rows(), 121);
  EXPECT_EQ(wb.dataGrid.text(120, 0), "120");
  EXPECT_EQ(wb.dataGrid.text(5, 4), "keep");
  ui.answerInput("How many data rows you want ?", "many");
  setNumberOfRows(wb, ui);
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{"Accepted value, at least 5...",
                                                  "The answer is not a number."}));

  wb.standardGrid.setText(3, 0, "1");
  wb.standardGrid.setText(3, 1, "2");
  clearStandardGrid(wb, ui);
  EXPECT_EQ(wb.standardGrid.text(3, 0), "");
  EXPECT_EQ(wb.standardGrid.text(3, 1), "");
  EXPECT_EQ(wb.standardGrid.text(0, 0), "Theor. ");
  EXPECT_EQ(wb.standardGrid.rows(), 50);
}

// The caption has separate wordings for zero, one and several lines, so there is a case for each.
// A non-number leaves a fresh workbench at 0.
TEST(IgnoreCount, CaptionsAndANonNumber) {
  struct Case {
    const char* answer;
    long count;
    const char* caption;
  };
  const Case cases[] = {{"0", 0, "&Ignore : none"},
                        {"1", 1, "&Ignore first line"},
                        {"3", 3, "&Ignore the first 3 lines"},
                        {"abc", 0, "&Ignore : none"}};
  for (const auto& c : cases) {
    Workbench wb;
    ScriptedUi ui;
    ui.answerInput("How many lines want to ignore ?", c.answer);
    setIgnoreCount(wb, ui);
    EXPECT_EQ(wb.ignoreCount, c.count);
    EXPECT_EQ(wb.ignoreCaption, c.caption);
  }
}

}  // namespace
}  // namespace difral::cell
