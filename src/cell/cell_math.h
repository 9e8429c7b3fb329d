#pragma once
// The cell arithmetic every workbench operation shares: the constants, the program's arccosine,
// the cell volume and the reciprocal cell.
#include <array>

#include "numeric/angles.h"

namespace difral {
class Ui;
}

namespace difral::cell {

// Degrees per radian as the workbench has always used it (180 / 3.14159265359).
inline constexpr double kR = kDegreesPerRadian;
inline constexpr double k2R = 114.5915590261571;
// E * d * sin(phi / 2) = 6.199 keV A for energy-dispersive data.
inline constexpr double kEnergyConstant = 6.199;

// ASN for the workbench's commands: an argument without an arcsine reports
// "Fatal error in ASN function." and gives 0.
double asnReported(double x, Ui& ui);

// V in A^3 from a, b, c and the angles in degrees. Throws std::domain_error when the angles
// make no cell.
double cellVolume(double a, double b, double c, double alpha, double beta, double gamma);

// Elements 1..7 (index 0 unused): a, b, c, alpha, beta, gamma in degrees, V.
using Cell7 = std::array<double, 8>;

struct ReciprocalResult {
  Cell7 cell{};  // a*, b*, c*, alpha*, beta*, gamma* (degrees), 1/V; incomplete on failure
  bool failed = false;
};

// The reciprocal cell of a direct one (and the direct cell of a reciprocal one). The angles are
// lifted to the next multiple of 0.00001 degree above them.
ReciprocalResult reciprocalCell(const Cell7& cell, Ui& ui);

// True when n is even.
inline bool par(long n) { return n % 2 == 0; }

}  // namespace difral::cell
