#pragma once
// The cell panel of the workbench: cell type, the six cell fields with their refinement flags,
// the radiation and wavelength, and the details of the refinements. The selection rules that
// the window runs on clicks, keys and focus changes live here.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "cell/cell.h"
#include "pattern/emission_lines.h"

namespace difral::cell {

struct Radiation {
  std::string_view caption;
  double wavelength;  // 0 for the last item, which leaves the wavelength field alone
};

// The radiation list; the last item, "other/2theta detector...", is for a typed wavelength or
// the detector angle of energy-dispersive data.
inline constexpr int kOtherRadiation = static_cast<int>(kEmissionLines.size());
extern const std::array<Radiation, kEmissionLines.size() + 1> kRadiations;

// The refinement flags after the six of the cell parameters.
inline constexpr std::size_t kRefineWavelength = 6, kRefineZeroError = 7;

struct CellPanel {
  CellType cellType = CellType::Triclinic;
  // a, b, c in A and alpha, beta, gamma in degrees, as typed.
  std::array<std::string, 6> cellText = {"5.0", "5.0", "5.0", "90.", "90.", "90."};
  std::array<bool, 6> cellEnabled = {true, true, true, true, true, true};
  // Flags 0-5 refine the cell parameters, then the wavelength and the zero error.
  std::array<bool, 8> refine = {};
  int radiation = 0;
  std::string wavelengthText = "1.54178";  // wavelength, or detector 2 theta for energy data
  // Search width (%), steps/cycles, refinement passes.
  std::array<std::string, 3> details = {"3", "10", "3"};
  bool useStandard = false;
  std::string polynomText = "3";
  // "least squares, energy dispersive data" may run only with the typed radiation.
  bool energyRefinementAllowed = false;
};

// Choosing a cell type (also a click, a key or the focus in the selector): every cell field is
// disabled and unflagged, then the type's own fields are enabled and the others filled.
void selectCellType(CellPanel& panel, CellType type);

// The cell the fields hold, each read as its leading number, with the panel's type.
Cell cellOfPanel(const CellPanel& panel);

// While a cell field is typed in, the fields that depend on it follow.
void followCellFields(CellPanel& panel);

// Choosing a radiation (also a click or the focus in the selector): a listed one writes its
// wavelength; the last item allows the energy-dispersive refinement instead.
void selectRadiation(CellPanel& panel, int index);

// A key in the wavelength field or a click on its refinement flag: the wavelength is typed.
inline void wavelengthTyped(CellPanel& panel) { selectRadiation(panel, kOtherRadiation); }

}  // namespace difral::cell
