#pragma once
// How the graph window and the unit-cell workbench reach each other without knowing each
// other's windows. The main window owns the run's one link and hands it to both: the workbench
// side is filled when the main window is built (so the graph's peak export works before the
// workbench was ever opened), the graph side while a graph window is open.
#include <functional>

#include "graph/peak_list.h"

namespace difral {
class Ui;
}

namespace difral::gui {

struct WindowLink {
  // "Export peaks to " > "UnitCell window (this program)": fills the workbench's data grid
  // with the peak list (positions and marker heights). While unset, the item is disabled.
  std::function<void(const PeakList&, Ui&)> exportPeaksToUnitCell;
  // Shows the workbench window ("Show simulated peaks (for a given cell)").
  std::function<void()> showWorkbench;
  // Shows the graph window and redraws it, after the workbench has filled the simulated peaks
  // of the session. Unset while no graph window is open.
  std::function<void()> showAndRefreshGraph;
};

}  // namespace difral::gui
