#include "cell/cell_panel.h"

#include "text/numbers.h"

namespace difral::cell {

const std::array<Radiation, 25> kRadiations = {{
    {"Cu -K alpha", 1.54178},        {"Cu -K alpha 1", 1.540562}, {"Cu -K alpha 2", 1.54439},
    {"Cu -K beta", 1.3921},          {"Cr -K alpha", 2.29089},    {"Cr -K alpha 1", 2.2897},
    {"Cr -K alpha 2", 2.2936},       {"Cr -K beta", 2.0848},      {"Fe -K alpha", 1.93734},
    {"Fe -K alpha 1", 1.93604},      {"Fe -K alpha 2", 1.93998},  {"Fe -K beta", 1.75653},
    {"Co -K alpha", 1.7915},         {"Co -K alpha 1", 1.78896},  {"Co -K alpha 2", 1.79285},
    {"Co -K beta", 1.62075},         {"Mo -K alpha", 0.71073},    {"Mo -K alpha 1", 0.7093},
    {"Mo -K alpha 2", 0.71359},      {"Mo -K beta", 0.63225},     {"Ag -K alpha", 0.5608},
    {"Ag -K alpha 1", 0.5594},       {"Ag -K alpha 2", 0.56379},  {"Ag -K beta", 0.49701},
    {"other/2theta detector...", 0},
}};

namespace {

enum Field { A, B, C, Alpha, Beta, Gamma };

}  // namespace

void selectCellType(CellPanel& panel, int index) {
  if (index < 0 || index > 6) return;
  panel.cellType = index;
  for (int i = 0; i < 6; ++i) {
    panel.cellEnabled[static_cast<std::size_t>(i)] = false;
    panel.refine[static_cast<std::size_t>(i)] = false;
  }
  auto enable = [&panel](std::initializer_list<Field> fields) {
    for (Field f : fields) panel.cellEnabled[f] = true;
  };
  auto& t = panel.cellText;
  auto rightAngles = [&t]() { t[Alpha] = t[Beta] = t[Gamma] = "90"; };
  switch (static_cast<CellType>(index)) {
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
      enable({A, B, C, Alpha, Beta, Gamma});
      break;
  }
}

void followCellFields(CellPanel& panel) {
  auto& t = panel.cellText;
  switch (static_cast<CellType>(panel.cellType)) {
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

void selectRadiation(CellPanel& panel, int index) {
  if (index < 0 || index > kOtherRadiation) return;
  panel.radiation = index;
  panel.energyRefinementAllowed = false;
  if (index == kOtherRadiation)
    panel.energyRefinementAllowed = true;
  else
    panel.wavelengthText =
        text::plainNumber(kRadiations[static_cast<std::size_t>(index)].wavelength);
}

}  // namespace difral::cell
