/*
 * Checks the state a new Workbench starts in and how setDataType and selectRadiation change it. A
 * data type sets the header of column 4 and the conversions on offer, and Energy also moves the
 * radiation choice and the refinement flag in the panel. Each case builds its own Workbench, so
 * nothing carries over.
 */
#include "cell/workbench.h"

#include <gtest/gtest.h>

namespace difral::cell {
namespace {

TEST(Workbench, OpensWithItsDefaults) {
  Workbench wb;
  EXPECT_EQ(wb.dataGrid.rows(), 100);
  EXPECT_EQ(wb.dataGrid.cols(), 6);
  EXPECT_EQ(wb.standardGrid.rows(), 50);
  EXPECT_EQ(wb.standardGrid.cols(), 2);
  EXPECT_EQ(wb.dataGrid.text(1, 0), "1");
  EXPECT_EQ(wb.dataGrid.text(99, 0), "99");
  const char* headers[] = {"", "H", "K", "L", "d /A", "weigth"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(wb.dataGrid.text(0, c), headers[c]);
  EXPECT_EQ(wb.standardGrid.text(0, 0), "Theor. ");
  EXPECT_EQ(wb.standardGrid.text(0, 1), "Obs.");
  EXPECT_EQ(wb.dataGrid.row(), 1);
  EXPECT_EQ(wb.dataGrid.col(), 1);
  EXPECT_EQ(wb.panel.cellType, CellType::Triclinic);
  EXPECT_EQ(wb.panel.radiation, 1);
  EXPECT_EQ(wb.panel.wavelengthText, "1.540562");
  EXPECT_EQ(wb.panel.cellText,
            (std::array<std::string, 6>{"5.0", "5.0", "5.0", "90.", "90.", "90."}));
  EXPECT_EQ(wb.dataType, DataType::D);
  EXPECT_EQ(wb.changeDataEnabled, (std::array<bool, 4>{true, true, false, true}));
  EXPECT_EQ(wb.ignoreCaption, "&Ignore: none");
  EXPECT_FALSE(wb.panel.energyRefinementAllowed);
}

TEST(SetDataType, HeaderAndTheConversionsLeftAvailable) {
  struct Case {
    DataType type;
    const char* header;
    std::array<bool, 4> enabled;
  };
  // The flags stand in the order of these rows, and a type's own flag is off. Energy can be
  // reached from D alone and leads back to D alone, so going from an angle to an energy takes two
  // steps.
  const Case cases[] = {
      {DataType::TwoTheta, "2 theta", {false, true, true, false}},
      {DataType::Theta, "theta", {true, false, true, false}},
      {DataType::D, "d /A", {true, true, false, true}},
      {DataType::Energy, "E /keV", {false, false, true, false}},
  };
  for (const auto& c : cases) {
    Workbench wb;
    wb.dataGrid.setText(1, 4, "12.5");
    setDataType(wb, c.type);
    EXPECT_EQ(wb.dataTypeLabel(), c.header);
    EXPECT_EQ(wb.changeDataEnabled, c.enabled) << c.header;
    // Setting the type relabels the column; the number already typed must not be converted.
    EXPECT_EQ(wb.dataGrid.text(1, 4), "12.5");
  }
}

TEST(SetDataType, EnergySelectsTheTypedRadiationAndAListedOneUndoesIt) {
  Workbench wb;
  setDataType(wb, DataType::Energy);
  EXPECT_EQ(wb.panel.radiation, kOtherRadiation);
  EXPECT_TRUE(wb.panel.energyRefinementAllowed);
  // Switching to Energy keeps the wavelength text as it was, while picking a listed radiation
  // replaces it.
  EXPECT_EQ(wb.panel.wavelengthText, "1.540562");
  selectRadiation(wb.panel, 0);
  EXPECT_FALSE(wb.panel.energyRefinementAllowed);
  EXPECT_EQ(wb.panel.wavelengthText, "1.54178");
}

}  // namespace
}  // namespace difral::cell
