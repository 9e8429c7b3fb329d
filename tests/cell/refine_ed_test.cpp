/*
 * Tests the refinement of a cell from photon energies or d values measured at a fixed detector
 * angle. Rows are computed from a known cell, the fit starts 0.5 % away, and the outcome and
 * report lines are compared with what that cell implies. The last test takes the window route
 * instead, where texts, flags and grid cells feed the command.
 */
#include "cell/refine_ed.h"

#include <gtest/gtest.h>

#include "cell/refine_commands.h"
#include "refine_fixture.h"

namespace difral::cell {
namespace {

using namespace fixture;
using testing::ScriptedUi;

// The wavelength field carries the detector angle 2 theta here, so phi must go both there and into
// the row values. The rows come from the true cell, while paramsOf supplies the shifted start.
RefinementParams energyParams(const CellCase& c, DataType type, double phi = 30) {
  RefinementParams p = paramsOf(c);
  p.wavelength = phi;
  p.dataType = type;
  p.rows = rowsOf(c.cell, reflections(c.cell, 0.77 * 2, 25), kCuKa1, type, 0, phi);
  return p;
}

TEST(EnergyDispersive, EveryCellTypeRefinesBackFromEnergiesAndFromD) {
  for (const auto& c : cellCases())
    for (DataType type : {DataType::Energy, DataType::D}) {
      ScriptedUi ui;
      const RefinementOutcome out = energyDispersiveRefinement(energyParams(c, type), ui);
      // The streamed text is evaluated only when the assertion fails, so the empty stop is not
      // dereferenced on success.
      ASSERT_FALSE(out.stop) << c.name << ": " << *out.stop;
      for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(out.cell[i], c.cell[i], i < 3 ? 1e-5 : 1e-4) << c.name << " parameter " << i;
    }
}

TEST(EnergyDispersive, ReportAndTable) {
  const CellCase c = cellCases()[0];
  RefinementParams p = energyParams(c, DataType::Energy);
  // E = 20 keV at phi = 30: d = 6.199 / (20 sin 15) = 1.1976 A.
  p.rows = {{1, 1, 1, 20, 1}};
  // Silicon's own 1 1 1 line lies near 7.64 keV, so the 20 keV row fits badly on purpose. Its d
  // exp. depends only on energy and angle and stays 1.1976. These six rows bring the total above
  // the minimum of five.
  for (const auto& r : rowsOf(c.cell, reflections(c.cell, 1.54, 6), kCuKa1, DataType::Energy))
    p.rows.push_back(r);
  ScriptedUi ui;
  ASSERT_FALSE(energyDispersiveRefinement(p, ui).stop);
  EXPECT_TRUE(hasLine(ui, "Wavelength and zero are not refined.."));
  EXPECT_TRUE(hasLine(ui, "energy dispersive data, detector angle, theta 15"));
  EXPECT_TRUE(hasLine(ui, "Input data "));
  EXPECT_TRUE(hasLine(ui, "Energy dispersive data, no zero correction available"));
  EXPECT_TRUE(hasLine(
      ui, "  H   K   L  Eexp/keV  Ecalc/keV  diff.E/keV   d calc.   d exp.    diff.d    weight"));
  const auto lines = ui.lines();
  // Two rows have indices 1 1 1; the energy in the prefix picks the 20 keV one.
  auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("  1   1   1   20.0000  ", 0) == 0;
  });
  ASSERT_NE(row, lines.end());
  EXPECT_EQ(row->substr(row->size() - 9), "    1.000");
  EXPECT_NE(row->find("   1.1976  "), std::string::npos) << *row;
  EXPECT_FALSE(hasLine(ui, "lambda = "));
}

TEST(EnergyDispersive, Checks) {
  const CellCase c = cellCases()[0];
  struct Case {
    std::function<void(RefinementParams&)> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](RefinementParams& p) { p.wavelength = 200; },
       "I expect here an angle of the detector 2 theta, in degrees..."},
      {[](RefinementParams& p) { p.cycles = 1001; }, std::string(kBadSteps)},
      {[](RefinementParams& p) { p.rows.resize(4); }, std::string(kNotEnoughData)},
      {[](RefinementParams& p) { p.dataType = DataType::TwoTheta; },
       "Only d/A or E /keV are accepted here..."},
  };
  for (const auto& k : cases) {
    RefinementParams p = energyParams(c, DataType::Energy);
    // Each case spoils one field of a fresh valid set, so no earlier change can cause the message.
    k.change(p);
    ScriptedUi ui;
    const RefinementOutcome out = energyDispersiveRefinement(p, ui);
    ASSERT_TRUE(out.stop) << k.message;
    EXPECT_EQ(*out.stop, k.message);
  }
}

TEST(EnergyDispersive, CommandUnchecksWavelengthAndZero) {
  Workbench wb;
  selectCellType(wb.panel, CellType::Cubic);
  wb.panel.cellText = {"5.46", "5.46", "5.46", "90", "90", "90"};
  // In energy mode this text is the detector angle, matching the default of 30 used by rowsOf
  // below.
  wb.panel.wavelengthText = "30";
  wb.panel.refine[6] = true;
  setDataType(wb, DataType::Energy);
  const CellCase c = cellCases()[0];
  long r = 1;
  for (const auto& row : rowsOf(c.cell, reflections(c.cell, 1.54, 6), kCuKa1, DataType::Energy, 0))
    for (int col = 1; col <= 5; ++col) {
      const double v[5] = {double(row.h), double(row.k), double(row.l), row.value, 1};
      wb.dataGrid.setText(r, col, std::to_string(v[col - 1]));
      if (col == 5) ++r;
    }
  ScriptedUi ui;
  energyDispersiveCommand(wb, ui);
  EXPECT_FALSE(wb.panel.refine[6]);
  EXPECT_TRUE(hasLine(ui, "Nothing to do...No refinement selected..."));
  // With the wavelength flag cleared nothing is left to refine, so the matrix message repeats,
  // once per cycle.
  EXPECT_EQ(countLines(ui, "Error flag in matrix inversion..."), 10);
  EXPECT_TRUE(hasLine(ui, "Results :"));
}

}  // namespace
}  // namespace difral::cell
