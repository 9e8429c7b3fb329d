/*
 * Keeps the fields of the cell panel in step with the chosen cell type and radiation. Choosing a
 * type fills the dependent fields and disables them; typing then copies the leading field into
 * those that follow it. The fields stay text until cellOfPanel turns them into numbers. A
 * wavelength is either taken from the radiation list or typed, and typing moves the choice to the
 * last entry.
 */
#include "cell/cell_panel.h"

#include <gtest/gtest.h>

namespace difral::cell {
namespace {

using Texts = std::array<std::string, 6>;
using Flags = std::array<bool, 6>;

TEST(SelectCellType, TableOfEnabledAndFilledFields) {
  struct Case {
    CellType type;
    Texts expected;
    Flags enabled;
  };
  // Fields are a, b, c, alpha, beta, gamma. A disabled field shows either a copy of the one it
  // depends on or a fixed angle: hexagonal copies a into b and sets 90, 90, 120.
  const Case cases[] = {
      {CellType::Cubic, {"3.2", "3.2", "3.2", "90", "90", "90"}, {1, 0, 0, 0, 0, 0}},
      {CellType::Tetragonal, {"3.2", "3.2", "7", "90", "90", "90"}, {1, 0, 1, 0, 0, 0}},
      {CellType::Orthorhombic, {"3.2", "4", "7", "90", "90", "90"}, {1, 1, 1, 0, 0, 0}},
      {CellType::Rhombohedral, {"3.2", "3.2", "3.2", "80", "80", "80"}, {1, 0, 0, 1, 0, 0}},
      {CellType::Hexagonal, {"3.2", "3.2", "7", "90", "90", "120"}, {1, 0, 1, 0, 0, 0}},
      {CellType::Monoclinic, {"3.2", "4", "7", "90", "95", "90"}, {1, 1, 1, 0, 1, 0}},
      {CellType::Triclinic, {"3.2", "4", "7", "80", "95", "100"}, {1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    CellPanel p;
    // Six different texts, so a copied field can be told from one that was left alone.
    p.cellText = {"3.2", "4", "7", "80", "95", "100"};
    p.refine.fill(true);
    selectCellType(p, c.type);
    SCOPED_TRACE(kCellTypeNames[static_cast<std::size_t>(c.type)]);
    EXPECT_EQ(p.cellText, c.expected);
    EXPECT_EQ(p.cellEnabled, c.enabled);
    // The six cell flags are always cleared; wavelength and zero flags are not touched.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(p.refine[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(p.refine[6] && p.refine[7]);
  }
}

TEST(FollowCellFields, DependentFieldsTakeTheTypedText) {
  struct Case {
    CellType type;
    Texts expected;
  };
  // Letters stand in some fields because the text is copied as typed, without being read as a
  // number.
  const Texts typed = {"4.1", "x", "y", "85", "u", "v"};
  // Unlike a choice of type, typing doesn't put 90 back: for cubic, tetragonal and orthorhombic,
  // beta and gamma follow alpha to 85. For hexagonal only b follows, and the angles stay as typed.
  const Case cases[] = {
      {CellType::Cubic, {"4.1", "4.1", "4.1", "85", "85", "85"}},
      {CellType::Rhombohedral, {"4.1", "4.1", "4.1", "85", "85", "85"}},
      {CellType::Tetragonal, {"4.1", "4.1", "y", "85", "85", "85"}},
      {CellType::Orthorhombic, {"4.1", "x", "y", "85", "85", "85"}},
      {CellType::Hexagonal, {"4.1", "4.1", "y", "85", "u", "v"}},
      {CellType::Monoclinic, typed},
      {CellType::Triclinic, typed},
  };
  for (const auto& c : cases) {
    CellPanel p;
    // The type is set directly, since selectCellType would overwrite the texts under test.
    p.cellType = c.type;
    p.cellText = typed;
    followCellFields(p);
    EXPECT_EQ(p.cellText, c.expected) << kCellTypeNames[static_cast<std::size_t>(c.type)];
  }
}

TEST(SelectRadiation, ListedWavelengthsAndTheTypedOne) {
  CellPanel p;
  selectRadiation(p, 16);
  EXPECT_EQ(p.wavelengthText, "0.71073");
  EXPECT_FALSE(p.energyRefinementAllowed);
  selectRadiation(p, 1);
  EXPECT_EQ(p.wavelengthText, "1.540562");
  p.wavelengthText = "35";
  // The text must already be in the field: the call keeps "35" and only switches the radiation,
  // which also allows energy refinement.
  wavelengthTyped(p);
  EXPECT_EQ(p.radiation, kOtherRadiation);
  EXPECT_EQ(p.wavelengthText, "35");
  EXPECT_TRUE(p.energyRefinementAllowed);
  // A listed radiation replaces the typed text and takes the permission away again.
  selectRadiation(p, 23);
  EXPECT_EQ(p.wavelengthText, "0.49701");
  EXPECT_FALSE(p.energyRefinementAllowed);
  EXPECT_EQ(kRadiations[24].caption, "other/2theta detector...");
  EXPECT_EQ(kOtherRadiation, 24);
  EXPECT_EQ(kRadiations.size(), 25u);
}

TEST(CellOfPanel, FieldsAsLeadingNumbersWithThePanelType) {
  CellPanel p;
  p.cellText = {"3.2", "4A", "", "90.", "95.5x", "100"};
  // Selecting the type sets alpha and gamma to 90, so the "100" typed for gamma is gone before the
  // panel is read. Of the rest, "4A" reads as 4, the empty field as 0 and "95.5x" as 95.5.
  selectCellType(p, CellType::Monoclinic);
  const Cell cell = cellOfPanel(p);
  EXPECT_EQ(cell.type, CellType::Monoclinic);
  EXPECT_EQ(cell.parameters, (std::array<double, 6>{3.2, 4, 0, 90, 95.5, 90}));
  EXPECT_EQ(cell.beta(), 95.5);
  EXPECT_EQ(cell.a(), 3.2);
}

}  // namespace
}  // namespace difral::cell
