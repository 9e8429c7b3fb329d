#pragma once
// "least squares": the general least-squares routine on the Bragg angle, with the packed
// Cholesky inversion it uses, and the command's operation. The energy-dispersive refinement uses
// the routine and the results block too.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cell/refine_common.h"

namespace difral::cell {

// Inverts a symmetric positive definite m x m matrix held as its upper triangle packed row by
// row (element (k, l), k <= l, 1-based, at (k - 1)(2m - k)/2 + l). Gives 0, 1 for an empty
// matrix, or the packed position of the diagonal element whose pivot was not positive.
int invertPacked(std::vector<double>& packed, int m);

// Index 1..8 (0 unused): zero shift of theta (radians), lambda / 2, a*, b*, c* (1/A),
// alpha*, beta*, gamma* (radians).
using ReciprocalVector = std::array<double, 9>;

struct ReciprocalFit {
  ReciprocalVector p{}, esd{};
  std::array<int, 9> flags{};  // as adjusted for the ties
};

// RefineReciprocal. `p` comes in as the zero shift (degrees of theta), the wavelength, and the
// direct cell; `code` ties b* (and c*) to a*; `tiedAngles` ties beta* and gamma* to alpha*
// (rhombohedral axes). A tied parameter moves with the one it is tied to, whose derivative is
// the sum of theirs.
ReciprocalFit refineReciprocal(int code, bool tiedAngles, long cycles, ReciprocalVector p,
                               std::array<int, 9> flags, const std::vector<Observation>& obs,
                               ReportSink& report);

// The refined reciprocal cell put in line with the cell type, and the direct cell from it.
struct RefinedCell {
  CellParameters reciprocal{}, reciprocalDeviation{};
  CellAndVolume direct;
  CellParameters directDeviation{};
};

// From a fit to the direct cell and its deviations, reporting as it goes; a stop message when
// the direct cell comes out negative.
std::optional<std::string> directCellOf(const ReciprocalFit& fit, CellType type, ReportSink& report,
                                        RefinedCell& out);

// "Results :" and the six parameter lines, then the "cell volume : " line.
void reportResults(ReportSink& report, const RefinedCell& cell);

// The command "least squares".
RefinementOutcome leastSquaresRefinement(const RefinementParams& params, ReportSink& report);

}  // namespace difral::cell
