/*
 * Sets up the workbench's opening state and, in setDataType, changes the data type, the header of
 * the value column and the enabled conversions together so that they agree.
 */
#include "cell/workbench.h"

#include "cell/grid_keys.h"
#include "text/numbers.h"

namespace difral::cell {

Workbench::Workbench() {
  numberRows(1, dataGrid.rows() - 1);
  const char* headers[] = {"H", "K", "L", "d /A", "weigth"};
  for (int c = 1; c <= 5; ++c) dataGrid.setText(0, c, headers[c - 1]);
  standardGrid.setText(0, 0, "Theor. ");
  standardGrid.setText(0, 1, "Obs.");
  dataGrid.select(1, 1);
  clickDataGrid(dataGrid);
  selectCellType(panel, CellType::Triclinic);
  selectRadiation(panel, 1);
  setDataType(*this, DataType::D);
}

double Workbench::wavelength() const { return text::leadingNumber(panel.wavelengthText); }

void Workbench::numberRows(long first, long last) {
  // A last row beyond the grid is cut off here; without the second test setText would throw.
  for (long r = first; r <= last && r < dataGrid.rows(); ++r)
    dataGrid.setText(r, 0, std::to_string(r));
}

void setDataType(Workbench& wb, DataType type) {
  wb.dataType = type;
  // All items are switched on first, so each case only switches off its own: from theta, 2 theta
  // and d remain.
  wb.changeDataEnabled = {true, true, true, true};
  wb.dataGrid.setText(0, kColValue, std::string(dataTypeInfo(type).label));
  auto& e = wb.changeDataEnabled;
  switch (type) {
    case DataType::TwoTheta:
      e[0] = e[3] = false;
      break;
    case DataType::Theta:
      e[1] = e[3] = false;
      break;
    case DataType::D:
      e[2] = false;
      break;
    case DataType::Energy:
      e[3] = e[0] = e[1] = false;
      selectRadiation(wb.panel, kOtherRadiation);
      break;
  }
}

}  // namespace difral::cell
