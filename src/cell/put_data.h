#pragma once
// "Compute HKL, d / theta" in the workbench: the reflections of the panel's cell for its
// lattice, sent to the report pad, the data grid or the standard grid as theoretical values.
// The work is the operation of hkl_listing.h; this is the window's side that asks for it.
#include <optional>

#include "cell/hkl_listing.h"
#include "cell/workbench.h"

namespace difral {
class Ui;
}

namespace difral::cell {

enum class HklDestination { ReportPad, DataGrid, StandardGrid };

// Checks the panel, asks the limits (and the Bravais symbol where the system has several),
// reports the cells and the counts, and gives the sorted list; nothing when the command stopped
// (its message is then in the report).
std::optional<ReflectionList> computeReflectionList(Workbench& wb, Ui& ui);

// putdata: the whole command for one destination. The data grid's type becomes d only when
// the list is sent to it.
void putData(Workbench& wb, Ui& ui, HklDestination destination);

}  // namespace difral::cell
