/*
 * Converts between 2 theta, theta, d and energy, first as single values and then over the grids.
 * Each conversion goes through d, and the wavelength field holds the detector angle when energy is
 * involved. Grid conversions start at row 1, stop at the first empty row and write rounded text
 * back. Failures show in two ways: an angle without an arcsine becomes 0 and the work goes on,
 * while an arithmetic failure ends the conversion with a message.
 */
#include "cell/data_conversion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cell/cell_math.h"
#include "support/scripted_ui.h"

namespace difral::cell {
namespace {

using testing::ScriptedUi;

TEST(ToDAndFromD, EveryTypeAgainstBraggsLaw) {
  const double lambda = 1.540562;
  // Bragg's law gives d = lambda / (2 sin 15) = 1.540562 / 0.517638 = 2.976137.
  const double d = toD(DataType::TwoTheta, 30, lambda);
  EXPECT_NEAR(d, 2.976137, 1e-6);
  EXPECT_NEAR(toD(DataType::Theta, 15, lambda), d, 1e-12);
  EXPECT_NEAR(fromD(DataType::TwoTheta, d, lambda).value, 30, 1e-9);
  EXPECT_NEAR(fromD(DataType::Theta, d, lambda).value, 15, 1e-9);
  EXPECT_EQ(toD(DataType::D, 3.5, lambda), 3.5);
  // Energy: E d sin(phi / 2) = 6.199 with the detector angle phi in the wavelength field.
  const double e = fromD(DataType::Energy, 2, 20).value;
  EXPECT_NEAR(e * 2 * std::sin(10 / kDegreesPerRadian), 6.199, 1e-12);
  EXPECT_NEAR(toD(DataType::Energy, e, 20), 2, 1e-12);
  // The energy is a divisor on the way to d, so 0 throws instead of giving infinity.
  EXPECT_THROW(toD(DataType::Energy, 0, 20), std::domain_error);
  // d below lambda / 2 has no angle: 0, flagged for the caller's report line.
  const Converted none = fromD(DataType::TwoTheta, 0.5, lambda);
  // The sine would be 1.540562 / (2 * 0.5) = 1.54, above 1. The value 0 alone is ambiguous, so
  // callers need the flag.
  EXPECT_EQ(none.value, 0);
  EXPECT_TRUE(none.asnFailed);
  EXPECT_FALSE(fromD(DataType::TwoTheta, d, lambda).asnFailed);
}

TEST(ChangeData, TwoThetaToDAndBack) {
  ScriptedUi ui;
  Workbench wb;
  setDataType(wb, DataType::TwoTheta);
  wb.dataGrid.setText(1, 4, "30");
  wb.dataGrid.setText(2, 4, "40");
  wb.dataGrid.select(7, 2);
  changeDataTo(wb, ui, DataType::D);
  // The grid keeps d with five decimals, so a later conversion starts from 2.97614 and not from
  // the full value.
  EXPECT_EQ(wb.dataGrid.text(1, 4), "2.97614");
  EXPECT_EQ(wb.dataTypeLabel(), "d /A");
  // The number of rows goes with the data type: 102 for d here, 104 for 2 theta below. The cursor
  // also moves from row 7, column 2 to the first value.
  EXPECT_EQ(wb.dataGrid.rows(), 102);
  EXPECT_EQ(wb.dataGrid.row(), 1);
  EXPECT_EQ(wb.dataGrid.col(), 4);
  changeDataTo(wb, ui, DataType::TwoTheta);
  EXPECT_NEAR(wb.dataGrid.number(1, 4), 30, 1e-4);
  EXPECT_NEAR(wb.dataGrid.number(2, 4), 40, 1e-4);
  EXPECT_EQ(wb.dataGrid.rows(), 104);
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{"Conversion done...", "Conversion done..."}));
}

TEST(ChangeData, StopsAtTheFirstEmptyRow) {
  ScriptedUi ui;
  Workbench wb;
  setDataType(wb, DataType::TwoTheta);
  wb.dataGrid.setText(1, 4, "30");
  wb.dataGrid.setText(2, 4, "20");
  // Row 3 is left empty, so this value is not reached and keeps its old text, although the label
  // now says theta.
  wb.dataGrid.setText(4, 4, "50");
  changeDataTo(wb, ui, DataType::Theta);
  EXPECT_EQ(wb.dataGrid.text(1, 4), "15.00");
  EXPECT_EQ(wb.dataGrid.text(2, 4), "10.00");
  EXPECT_EQ(wb.dataGrid.text(3, 4), "");
  EXPECT_EQ(wb.dataGrid.text(4, 4), "50");
}

TEST(ChangeData, AnAngleWithoutArcsineIsWrittenAsZero) {
  ScriptedUi ui;
  Workbench wb;
  wb.dataGrid.setText(1, 4, "0.5");  // d below lambda / 2
  changeDataTo(wb, ui, DataType::TwoTheta);
  // The report line comes first, then the normal closing line, because the failed angle doesn't
  // stop the conversion.
  EXPECT_EQ(wb.dataGrid.text(1, 4), "0.00");
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{"Fatal error in ASN function.", "Conversion done..."}));
}

TEST(ChangeData, ArithmeticFailureIsReported) {
  ScriptedUi ui;
  Workbench wb;
  setDataType(wb, DataType::TwoTheta);
  // The same field is read twice: as the wavelength it makes d 0, and as the detector angle it
  // makes the sine 0, so the energy would be a division by zero.
  wb.panel.wavelengthText = "0";
  wb.dataGrid.setText(1, 4, "30");
  changeDataTo(wb, ui, DataType::Energy);  // a detector angle of 0 has no energy
  // The cell keeps its old text, and no "Conversion done..." follows.
  EXPECT_EQ(wb.dataGrid.text(1, 4), "30");
  EXPECT_EQ(ui.lines(),
            std::vector<std::string>{"An error has occured in the conversion process..."});
}

TEST(ChangeStandardData, AsksTheColumnAndIgnoresUnusableAnswers) {
  Workbench wb;
  wb.standardGrid.setText(1, 0, "30");
  wb.standardGrid.setText(1, 1, "40");
  {
    ScriptedUi ui;
    ui.answerInput("Which column you want to change: 1 for Theoretical and 2 for Observed values:",
                   "2");
    changeStandardData(wb, ui, DataType::TwoTheta, DataType::Theta);
    // The answer counts columns from 1 and the grid from 0, so "2" changes column 1 and leaves the
    // theoretical value alone.
    EXPECT_EQ(wb.standardGrid.text(1, 1), "20.00");
    EXPECT_EQ(wb.standardGrid.text(1, 0), "30");
    EXPECT_EQ(ui.prompts.at(0).defaultText, "2");
    EXPECT_EQ(wb.standardGrid.rows(), 52);
  }
  // Out of range or not a number: the command ends without a message and leaves the grid's size
  // alone.
  for (const char* answer : {"3", "x", "0"}) {
    ScriptedUi ui;
    ui.answerInput("Which column you want to change: 1 for Theoretical and 2 for Observed values:",
                   answer);
    changeStandardData(wb, ui, DataType::TwoTheta, DataType::D);
    EXPECT_TRUE(ui.lines().empty()) << answer;
    EXPECT_EQ(wb.standardGrid.rows(), 52);
  }
}

TEST(FilledDataRows, CountsFilledRowsAndNeverTheLastRow) {
  Workbench wb;
  EXPECT_EQ(filledDataRows(wb), 0);
  for (int r = 1; r <= 3; ++r) wb.dataGrid.setText(r, 4, "2.5");
  EXPECT_EQ(filledDataRows(wb), 3);
  // Five rows are numbered 0 to 4. Row 4 is filled but is the last one, so the count stays at 3.
  wb.dataGrid.setRows(5);
  wb.dataGrid.setText(4, 1, "1");
  EXPECT_EQ(filledDataRows(wb), 3);
  // A row whose h, k, l and value add up to 0 ends the count.
  wb.dataGrid.setRows(10);
  wb.dataGrid.setText(2, 1, "1");
  wb.dataGrid.setText(2, 2, "-3.5");
  wb.dataGrid.setText(2, 4, "");
  wb.dataGrid.setText(2, 3, "1");
  wb.dataGrid.setText(2, 4, "1.5");
  // Row 2 adds up to 1 - 3.5 + 1 + 1.5 = 0, which reads as empty although each cell is filled.
  // Only row 1 counts, and row 3 behind it is not looked at.
  EXPECT_EQ(filledDataRows(wb), 1);
}

}  // namespace
}  // namespace difral::cell
