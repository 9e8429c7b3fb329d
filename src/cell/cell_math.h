#pragma once
// The cell arithmetic every workbench operation shares: the constants, the cell volume and the
// reciprocal cell. Pure maths: failures come back as flags, and the commands write the lines.
#include <array>

#include "cell/cell.h"
#include "numeric/angles.h"

namespace difral {
class ReportSink;
}

namespace difral::cell {

// Degrees of 2 theta per radian of theta (2 * 180 / 3.14159265359), as the workbench has always
// used it.
inline constexpr double kTwoThetaDegreesPerRadian = 114.5915590261571;
// E * d * sin(phi / 2) = 6.199 keV A for energy-dispersive data.
inline constexpr double kEnergyConstant = 6.199;

// V in A^3 of a cell. Throws std::domain_error when the angles make no cell.
double cellVolume(const Cell& cell);

struct ReciprocalResult {
  Cell cell;                 // a*, b*, c*, alpha*, beta*, gamma* (degrees); incomplete on failure
  double inverseVolume = 0;  // 1/V
  bool failed = false;       // a division failed
  // The cosines of alpha*, beta*, gamma* that had no arccosine: those angles read as 0.
  std::array<bool, 3> angleFailed{};
};

// The reciprocal cell of a direct one of volume `volume` (and the direct cell of a reciprocal
// one). The angles are lifted to the next multiple of 0.00001 degree above them.
ReciprocalResult reciprocalCell(const Cell& cell, double volume);

// The lines the workbench writes for the angles that had no arccosine, one block per angle.
void reportAngleFailures(const ReciprocalResult& result, ReportSink& report);

inline bool isEven(long n) { return n % 2 == 0; }

}  // namespace difral::cell
