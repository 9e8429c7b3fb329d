#pragma once
// "least squares, energy dispersive data": every observation becomes the Bragg angle it would have
// at a working wavelength of 1.54 A, and the general least-squares routine refines the cell with
// the wavelength and the zero error fixed; the table is in energies.
#include "cell/refine_common.h"

namespace difral::cell {

// `params.wavelength` holds the detector angle 2 theta in degrees.
RefinementOutcome energyDispersiveRefinement(const RefinementParams& params, ReportSink& report);

}  // namespace difral::cell
