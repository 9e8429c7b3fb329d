#pragma once
// Figures of merit of a refined cell: de Wolff's M(20) and Smith and Snyder's F(N), counting the
// distinct calculated lines (equivalent reflections once) of the cell with its lattice centring.
#include <string>
#include <vector>

#include "cell/refine_common.h"

namespace difral::cell {

struct MeritFigures {
  long lines = 0;  // observed lines with a weight above 0
  double m20 = 0;  // 0 with fewer than 20 lines
  double fn = 0;   // F(N) over all the lines
  double meanDelta2Theta = 0;
  long calculatedLines = 0;  // distinct calculated lines up to the last observed one
};

// The number of distinct Q = 1/d^2 of the cell's reflections with 0 < Q <= qMax, for the
// centring P, I, F, A, B, C or R (R: -h + k + l = 3n on hexagonal axes; rhombohedral axes are
// primitive).
long distinctLines(const CellParameters& reciprocal, const CellParameters& direct, CellType type,
                   char lattice, double qMax);

MeritFigures meritFigures(const CellParameters& reciprocal, const CellParameters& direct,
                          CellType type, char lattice, double wavelength, double zero,
                          const std::vector<Observation>& obs);

// "M(20) = 123.4, F(N) = 56.7 (0.0123, 35)", or "M(20) needs 20 indexed lines".
std::string meritLine(const CellParameters& reciprocal, const CellParameters& direct, CellType type,
                      char lattice, double wavelength, double zero,
                      const std::vector<Observation>& obs);

}  // namespace difral::cell
