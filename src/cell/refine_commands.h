#pragma once
// The workbench's "Refinement of unit cell parameters" commands: each reads its parameters from
// the panel and the grids, asks what it must through the Ui, runs its operation and reports a
// stop with its message.
#include "cell/refine_common.h"
#include "cell/workbench.h"

namespace difral {
class Ui;
}

namespace difral::cell {

// How the weight column is read: a negative weight reads as 0; for the search an empty weight
// reads as 1 and a weight of 0 or less as 0.
enum class WeightRule { Refinement, Search };

// The refinement's input from the window (the standard grid read as the calibration reads it).
// Its `rowsRead` writes those weights into the grid as "0" or "1". Throws std::runtime_error with
// a description when an h, k or l cell of a row is no number.
RefinementParams refinementParams(Workbench& wb, WeightRule rule);

// "least squares".
void leastSquaresCommand(Workbench& wb, Ui& ui);
// "overdetermined system, Newton".
void newtonCommand(Workbench& wb, Ui& ui);
// "multidimensional search", after its warning (asked until it is answered Yes once).
void searchCommand(Workbench& wb, Ui& ui);
// "least squares, energy dispersive data": also unchecks the wavelength and zero-error boxes.
void energyDispersiveCommand(Workbench& wb, Ui& ui);

}  // namespace difral::cell
