#pragma once
// The 230 space groups in their standard settings, as the generator reads them: upper case, one
// blank between the parts of the symbol ("F D -3 M", "P 21/C"). A symbol as users type it
// ("Fd-3m", "p 21/c", "F D 3 M" or the number 227) is found in this table and sent in its
// standard form; one the table does not hold (another setting) is sent as typed, upper-cased.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cell/cell.h"

namespace difral::cell {

// Index i holds space group number i + 1.
extern const std::array<std::string_view, 230> kSpaceGroupSymbols;

enum class CrystalSystem {
  Triclinic,
  Monoclinic,
  Orthorhombic,
  Tetragonal,
  Trigonal,
  Hexagonal,
  Cubic
};

std::string_view crystalSystemName(CrystalSystem system);  // "triclinic", ...
CrystalSystem crystalSystemOf(int number);                 // number 1 to 230

struct SymbolChoice {
  std::string typed;  // the answer as given
  std::string sent;   // what the generator gets: the table's form, or the answer upper-cased
  int number = 0;     // the table's row (1 to 230); 0 when the table does not hold it
};

// The typed symbol (or number) resolved against the table: blanks and case ignored, and failing
// that the bars too (when that leaves one group). Nothing for a blank answer.
std::optional<SymbolChoice> resolveSymbol(std::string_view typed);

// Whether a cell of `type` fits the crystal system of `number`: trigonal groups take hexagonal
// axes (and the P groups a rhombohedral cell too).
bool cellTypeFits(CellType type, int number);

// True for a symbol of a rhombohedral lattice (its first letter is R).
bool rhombohedralLattice(std::string_view sent);

}  // namespace difral::cell
