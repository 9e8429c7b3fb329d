#pragma once
// The unit-cell workbench as the program holds it for the whole run: the data grid, the
// standard grid, the cell panel, the data type of the value column and the menu states that
// the commands change. The window shows it; every workbench command works on it.
#include <array>
#include <string>
#include <string_view>

#include "cell/cell_panel.h"
#include "cell/text_grid.h"

namespace difral::cell {

enum class DataType { TwoTheta = 0, Theta = 1, D = 2, Energy = 3 };

struct DataTypeInfo {
  std::string_view setCaption;     // "Set data type to:" item
  std::string_view label;          // header of the value column
  std::string_view changeCaption;  // "Change Data to:" item
};

inline constexpr std::array<DataTypeInfo, 4> kDataTypes = {{
    {"2 theta", "2 theta", "2 theta "},
    {"theta", "theta", "theta "},
    {"d", "d /A", "d "},
    {"energy", "E /keV", "energy dispersive"},
}};

inline const DataTypeInfo& dataTypeInfo(DataType type) {
  return kDataTypes[static_cast<std::size_t>(type)];
}

// Data grid columns.
inline constexpr int kColH = 1, kColK = 2, kColL = 3, kColValue = 4, kColWeight = 5;

class Workbench {
 public:
  // The window as it opens: numbered rows, headers, Triclinic, "Cu -K alpha 1", data type d.
  Workbench();

  TextGrid dataGrid{100, 6, 1, 1};     // h, k, l, position value, weight
  TextGrid standardGrid{50, 2, 1, 0};  // theoretical and observed positions of a standard
  CellPanel panel;

  // The checked item of "Set data type to:" and the enabled items of "Change Data to:".
  DataType dataType = DataType::D;
  std::array<bool, 4> changeDataEnabled = {true, true, false, true};

  // The skip count of the workbench's imports and the caption of its "&Ignore" item.
  long ignoreCount = 0;
  std::string ignoreCaption = "&Ignore: none";

  // The indexing dialogs disable "Quit" (and closing the window) while any of them is open.
  bool quitEnabled = true;
  int openIndexingDialogs = 0;

  // Explanations shown once a run by later commands.
  bool searchAsked = false;
  bool spaceGroupInfoShown = false;
  bool assignInfoShown = false;

  // The lattice centring last given to "Compute HKL"; the refinements' figures of merit use it.
  char hklLattice = 'P';

  // The header of the value column, which tells every operation the data type.
  const std::string& dataTypeLabel() const { return dataGrid.text(0, kColValue); }
  // The number in the wavelength field (the detector angle for energy-dispersive data).
  double wavelength() const;

  // The data grid's row numbers in column 0, rows first..last.
  void numberRows(long first, long last);
};

// "Set data type to:": checks the type's item, writes the value column's header and enables the
// conversions that make sense from it. The values are not touched.
void setDataType(Workbench& wb, DataType type);

}  // namespace difral::cell
