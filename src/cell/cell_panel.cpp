/*
 * Keeps the fields of the cell panel consistent with the chosen cell type and radiation.
 * selectCellType sets up the fields once per choice, and followCellFields then copies the leading
 * fields to the dependent ones while the user types. cellOfPanel turns the resulting text into
 * numbers. They work only on the CellPanel passed in, which holds the whole state.
 */
#include "cell/cell_panel.h"

#include "text/numbers.h"

namespace difral::cell {

// One entry longer than kEmissionLines, so that index kOtherRadiation falls on the extra last
// item.
const std::array<Radiation, kEmissionLines.size() + 1> kRadiations = [] {
  std::array<Radiation, kEmissionLines.size() + 1> list{};
  for (std::size_t i = 0; i < kEmissionLines.size(); ++i)
    list[i] = {kEmissionLines[i].name, kEmissionLines[i].wavelength};
  list[kOtherRadiation] = {"other/2theta detector...", 0};
  return list;
}();

namespace {

enum Field { A, B, C, Alpha, Beta, Gamma };

}  // namespace

void selectCellType(CellPanel& panel, CellType type) {
  panel.cellType = type;
  // Only the first six refinement flags are cleared; those of the wavelength and the zero error
  // survive a change of type.
  for (int i = 0; i < 6; ++i) {
    panel.cellEnabled[static_cast<std::size_t>(i)] = false;
    panel.refine[static_cast<std::size_t>(i)] = false;
  }
  auto enable = [&panel](std::initializer_list<Field> fields) {
    for (Field f : fields) panel.cellEnabled[f] = true;
  };
  auto& t = panel.cellText;
  auto rightAngles = [&t]() { t[Alpha] = t[Beta] = t[Gamma] = "90"; };
  switch (type) {
    case CellType::Cubic:
      enable({A});
      t[B] = t[C] = t[A];
      rightAngles();
      break;
    case CellType::Tetragonal:
      enable({A, C});
      t[B] = t[A];
      rightAngles();
      break;
    case CellType::Orthorhombic:
      enable({A, B, C});
      rightAngles();
      break;
    case CellType::Rhombohedral:
      enable({A, Alpha});
      t[B] = t[C] = t[A];
      t[Beta] = t[Gamma] = t[Alpha];
      break;
    case CellType::Hexagonal:
      enable({A, C});
      t[B] = t[A];
      t[Alpha] = t[Beta] = "90";
      t[Gamma] = "120";
      break;
    case CellType::Monoclinic:
      enable({A, B, C, Beta});
      t[Alpha] = t[Gamma] = "90";
      break;
    case CellType::Triclinic:
      // The six parameters are independent here, so the text of the previous type stays as a
      // starting point.
      enable({A, B, C, Alpha, Beta, Gamma});
      break;
  }
}

// Relies on selectCellType having run for the type. For a cubic cell alpha is then "90", so
// copying it keeps the right angles. A hexagonal cell copies only a into b, because its gamma of
// 120 must not be overwritten by alpha.
void followCellFields(CellPanel& panel) {
  auto& t = panel.cellText;
  switch (panel.cellType) {
    case CellType::Cubic:
    case CellType::Rhombohedral:
      t[B] = t[C] = t[A];
      t[Beta] = t[Gamma] = t[Alpha];
      break;
    case CellType::Tetragonal:
      t[B] = t[A];
      t[Beta] = t[Gamma] = t[Alpha];
      break;
    case CellType::Orthorhombic:
      t[Beta] = t[Gamma] = t[Alpha];
      break;
    case CellType::Hexagonal:
      t[B] = t[A];
      break;
    case CellType::Monoclinic:
    case CellType::Triclinic:
      break;
  }
}

Cell cellOfPanel(const CellPanel& panel) {
  Cell cell{panel.cellType, {}};
  for (std::size_t i = 0; i < 6; ++i) cell.parameters[i] = text::leadingNumber(panel.cellText[i]);
  return cell;
}

void selectRadiation(CellPanel& panel, int index) {
  if (index < 0 || index > kOtherRadiation) return;
  panel.radiation = index;
  panel.energyRefinementAllowed = false;
  // The wavelength text is left alone here, so wavelengthTyped can run on a key press without
  // overwriting what is being typed.
  if (index == kOtherRadiation)
    panel.energyRefinementAllowed = true;
  else
    panel.wavelengthText =
        text::plainNumber(kRadiations[static_cast<std::size_t>(index)].wavelength);
}

}  // namespace difral::cell
