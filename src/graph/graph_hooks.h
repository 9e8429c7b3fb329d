#pragma once
// Where the graph window and the unit-cell workbench reach each other without knowing each
// other's windows. The workbench sets the first two when it is created; the graph window sets
// the third while it is open.
#include <functional>

#include "graph/peak_list.h"

namespace difral {

class Ui;

struct GraphHooks {
  // "Export peaks to " > "UnitCell window (this program)": fills the workbench's data grid
  // with the peak list (positions and marker heights). While unset, the item is disabled.
  std::function<void(const PeakList&, Ui&)> exportPeaksToUnitCell;
  // Shows the workbench window ("Show simulated peaks (for a given cell)").
  std::function<void()> showWorkbench;
  // Shows the graph window and redraws it, after the workbench has filled the simulated peaks
  // of the session. Unset while no graph window is open.
  std::function<void()> showAndRefreshGraph;
};

// The program's one set of hooks.
GraphHooks& graphHooks();

}  // namespace difral
