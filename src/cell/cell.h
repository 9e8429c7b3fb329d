#pragma once
// A unit cell as the workbench's operations pass it around: the lattice system and the six
// parameters. The same type holds a reciprocal cell (lengths in 1/A).
#include <array>
#include <cstddef>
#include <string_view>

namespace difral::cell {

enum class CellType {
  Cubic,
  Tetragonal,
  Orthorhombic,
  Rhombohedral,
  Hexagonal,
  Monoclinic,
  Triclinic
};

inline constexpr std::array<std::string_view, 7> kCellTypeNames = {
    "Cubic", "Tetragonal", "Orthorhombic", "Rhombohedral", "Hexagonal", "Monoclinic", "Triclinic"};

struct Cell {
  CellType type = CellType::Triclinic;
  // a, b, c in A and alpha, beta, gamma in degrees, in the order of the panel's fields.
  std::array<double, 6> parameters{};

  double a() const { return parameters[0]; }
  double b() const { return parameters[1]; }
  double c() const { return parameters[2]; }
  double alpha() const { return parameters[3]; }
  double beta() const { return parameters[4]; }
  double gamma() const { return parameters[5]; }

  bool operator==(const Cell&) const = default;
};

}  // namespace difral::cell
