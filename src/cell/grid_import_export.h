#pragma once
// Moving the workbench grids to and from plain text files, and the two exchanges with the graph
// window: its peak list into the data grid, and the data grid back as simulated peaks.
#include <functional>
#include <vector>

#include "app/session.h"
#include "cell/grid_files.h"
#include "cell/workbench.h"

namespace difral {
class Ui;
}

namespace difral::cell {

// "Import data (Ascii)": records of h, k, l, value (and a weight with five values) appended to
// the data grid, from the first row without an H.
void importData(Session& session, Ui& ui, Workbench& wb, RecordValues values);
// "Import calibration data": theoretical/observed pairs into the standard grid.
void importCalibration(Session& session, Ui& ui, Workbench& wb);
// "Input data in column" (data grid) and "Input std. data in column" (standard grid): single
// values into one column, from a first value the user accepts, skipping n values between.
enum class WhichGrid { Data, Standard };
void inputDataInColumn(Session& session, Ui& ui, Workbench& wb, WhichGrid grid);

// "Export data grid to ascii file" and "Export standard grid to ascii file".
void exportDataGrid(Session& session, Ui& ui, Workbench& wb);
void exportStandardGrid(Session& session, Ui& ui, Workbench& wb);

// What the workbench asks of the graph window: to show itself (opening it when closed) and to
// redraw.
struct GraphLink {
  std::function<void()> show;
  std::function<void()> refresh;
};

// "Export data grid to Graphic": the filled rows, as 2 theta, become the simulated peaks.
void exportDataGridToGraphic(Session& session, Ui& ui, Workbench& wb, const GraphLink& graph);

// The graph's "Export peaks to " > "UnitCell window (this program)": the data grid is cleared,
// its type becomes 2 theta and the peaks fill the value and weight columns. `showWorkbench`
// opens the window first.
void exportPeaksToWorkbench(Ui& ui, Workbench& wb, const std::vector<PeakEntry>& peaks,
                            const std::function<void()>& showWorkbench);

}  // namespace difral::cell
