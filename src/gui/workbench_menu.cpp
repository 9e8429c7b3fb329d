/*
 * Builds the table from which the workbench window makes its menu bar, with small adapters that
 * turn functions of different shapes into one command type taking the window. Grid and cell
 * commands go through the window's run, which supplies the Workbench, Session and Ui and shows the
 * model again afterwards. The indexing dialogs and Quit act on the window directly, and the graph
 * export does both: a command first, then a step outside it. Rows with a name are those the
 * window's sync looks up to change their state.
 */
#include "gui/workbench_menu.h"

#include "app/ui.h"
#include "cell/data_conversion.h"
#include "cell/grid_editing.h"
#include "cell/grid_import_export.h"
#include "cell/put_data.h"
#include "cell/refine_commands.h"
#include "cell/space_group_commands.h"
#include "gui/graph_window.h"
#include "gui/indexing_dialog.h"
#include "gui/workbench_window.h"
#include "indexing/decimation_command.h"
#include "indexing/dicvol_paste.h"

namespace difral::gui {

namespace {

using cell::Workbench;
using Command = std::function<void(WorkbenchWindow&)>;

// A workbench command on the model, the session and the Ui.
Command wb(std::function<void(Workbench&, Session&, Ui&)> f) {
  // The function is kept inside the returned command and run takes it by const reference, so one
  // menu item can be chosen any number of times.
  return [f = std::move(f)](WorkbenchWindow& w) { w.run(f); };
}

// Takes a plain function pointer, so cell functions fit in the table by name; lambdas without
// captures convert to one too. The Session is dropped, so a command that needs it has to use wb
// instead.
Command edit(void (*f)(Workbench&, Ui&)) {
  return wb([f](Workbench& b, Session&, Ui& ui) { f(b, ui); });
}

// Both types are captured by value, so each menu row keeps its own pair after the table is built.
Command standard(cell::DataType from, cell::DataType to) {
  return wb(
      [from, to](Workbench& b, Session&, Ui& ui) { cell::changeStandardData(b, ui, from, to); });
}

// Does not pass through run, so neither the change of dialog owner nor the closing sync takes
// place here; the dialog gets the window itself.
Command indexingDialog(indexing::Program program) {
  return [program](WorkbenchWindow& w) { showIndexingDialog(w, program); };
}

// The three formats share one command; the format is fixed when the row is built.
Command decimate(indexing::ReflectionFormat format) {
  return wb(
      [format](Workbench& b, Session& s, Ui& ui) { indexing::decimateCommand(format, b, s, ui); });
}

// "Export data grid to Graphic": a closed graph window is opened (as "&Graphic " opens it) once
// the simulated peaks are filled, outside the workbench command, so that the graph window owns
// the dialogs while it is open.
void exportToGraphic(WorkbenchWindow& w) {
  // Set inside the command and read after it. The lambdas below hold references to this and to
  // each other, so they are valid only during this call and must not be stored.
  bool openGraph = false;
  WindowLink& link = w.windowLink();
  // Looks at the link each time it is called and does nothing while no graph function is set, so a
  // refresh alone never opens a window.
  auto refresh = [&link] {
    if (link.showAndRefreshGraph) link.showAndRefreshGraph();
  };
  // With the graph there it is refreshed at once; otherwise the wish is only noted, because
  // opening it here would still be inside the workbench command.
  auto show = [&link, &openGraph, &refresh] {
    if (link.showAndRefreshGraph)
      refresh();
    else
      openGraph = true;
  };
  // run returns after the export is over, so openGraph has its final value by the next statement.
  w.run([&show, &refresh](Workbench& b, Session& s, Ui& ui) {
    cell::exportDataGridToGraphic(s, ui, b, cell::GraphLink{show, refresh});
  });
  // By now run has put back the previous dialog owner, which it would otherwise restore over the
  // one set by the graph window. The flag stays false when the export never asked to show the
  // graph.
  if (openGraph) graphicCommand(w.mainWindow());
}

}  // namespace

// Rows are added in display order, and each \" > \" in the place goes one submenu deeper. The
// table is built anew on each call and keeps no state of its own.
std::vector<WorkbenchMenuRow> workbenchMenuRows() {
  std::vector<WorkbenchMenuRow> r;
  // The caption is only a start value: sync replaces it with the workbench's ignoreCaption,
  // finding the item by this name.
  r.push_back({"File", "&Ignore: none",
               edit([](Workbench& b, Ui& ui) { cell::setIgnoreCount(b, ui); }), "mnuIgnore"});
  r.push_back(
      {"File > Import data (Ascii)", "4 values on line", wb([](Workbench& b, Session& s, Ui& ui) {
         cell::importData(s, ui, b, cell::RecordValues::Four);
       })});
  r.push_back(
      {"File > Import data (Ascii)", "5 values in line", wb([](Workbench& b, Session& s, Ui& ui) {
         cell::importData(s, ui, b, cell::RecordValues::Five);
       })});
  r.push_back({"File", "Import calibration data",
               wb([](Workbench& b, Session& s, Ui& ui) { cell::importCalibration(s, ui, b); })});
  r.push_back({"File", "-"});
  // Given without wb because the export has work left to do after run has ended.
  r.push_back({"File", "Export data grid to Graphic", exportToGraphic});
  r.push_back({"File", "Export data grid to ascii file",
               wb([](Workbench& b, Session& s, Ui& ui) { cell::exportDataGrid(s, ui, b); })});
  r.push_back({"File", "Export standard grid to ascii file",
               wb([](Workbench& b, Session& s, Ui& ui) { cell::exportStandardGrid(s, ui, b); })});
  r.push_back({"File", "-"});
  // sync enables this item from quitEnabled, the same flag that closeEvent tests.
  r.push_back({"File", "Quit", [](WorkbenchWindow& w) { w.quit(); }, "mnuQuit"});

  r.push_back({"Data", "Sort", edit(cell::sortDataGrid)});
  r.push_back({"Data", "Insert Row", edit(cell::insertRow)});
  r.push_back({"Data", "Delete Row", edit(cell::deleteRow)});
  r.push_back({"Data", "Delete column", edit(cell::deleteColumn)});
  r.push_back({"Data > Add to column", "a constant value", edit(cell::addConstant)});
  r.push_back({"Data > Add to column", "column ", edit(cell::addColumn)});
  r.push_back({"Data > Add to column", "1/column ", edit(cell::addReciprocalColumn)});
  r.push_back({"Data > Add to column", "to weight: 1", edit(cell::addToWeights)});
  r.push_back({"Data > Multiply column", "with a constant value", edit(cell::multiplyConstant)});
  r.push_back({"Data > Multiply column", "with column", edit(cell::multiplyColumn)});
  r.push_back({"Data > Multiply column", "with 1/column", edit(cell::multiplyReciprocalColumn)});
  r.push_back({"Data", "Input data in column", wb([](Workbench& b, Session& s, Ui& ui) {
                 cell::inputDataInColumn(s, ui, b, cell::WhichGrid::Data);
               })});
  r.push_back({"Data", "Clear data grid", edit([](Workbench& b, Ui&) { cell::clearDataGrid(b); })});
  r.push_back({"Data", "Set the number of rows", edit(cell::setNumberOfRows)});
  r.push_back({"Data", "Paste DICVOL results in data grid", edit(indexing::pasteDicvolResults)});
  r.push_back({"Data", "-"});
  // The index serves as the DataType value and as the end of the item's name, and sync counts the
  // same 0 to 3. For i = 2 the item is mnuSetDataType2 and gets its check mark when the data type
  // equals the enum value 2. Reordering the enum or changing one loop means changing the other.
  for (int i = 0; i < 4; ++i) {
    const auto type = static_cast<cell::DataType>(i);
    // Checkable, but the mark follows the model: the sync at the end of run sets it again after Qt
    // has toggled it, so choosing the current type leaves it checked.
    r.push_back({"Data > Set data type to:", std::string(cell::dataTypeInfo(type).setCaption),
                 wb([type](Workbench& b, Session&, Ui&) { cell::setDataType(b, type); }),
                 "mnuSetDataType" + std::to_string(i), true});
  }
  // Same numbering as above; sync enables item i from changeDataEnabled[i].
  for (int i = 0; i < 4; ++i) {
    const auto type = static_cast<cell::DataType>(i);
    r.push_back({"Data > Change Data to:", std::string(cell::dataTypeInfo(type).changeCaption),
                 wb([type](Workbench& b, Session&, Ui& ui) { cell::changeDataTo(b, ui, type); }),
                 "mnuChangeData" + std::to_string(i)});
  }

  using cell::DataType;
  // Shared start of the paths below. Adding \" > d, TO\" makes one more submenu, while the energy
  // dispersive row uses the path as it is and so sits directly beside those submenus.
  const std::string from = "Standard > Change standard data FROM:";
  r.push_back({from + " > 2 theta,  TO", "theta", standard(DataType::TwoTheta, DataType::Theta)});
  r.push_back({from + " > 2 theta,  TO", "d", standard(DataType::TwoTheta, DataType::D)});
  r.push_back({from + " > theta, TO", "2 theta", standard(DataType::Theta, DataType::TwoTheta)});
  r.push_back({from + " > theta, TO", "d", standard(DataType::Theta, DataType::D)});
  r.push_back({from + " > d, TO", "2 theta", standard(DataType::D, DataType::TwoTheta)});
  r.push_back({from + " > d, TO", "theta", standard(DataType::D, DataType::Theta)});
  r.push_back({from + " > d, TO", "energy dispersive", standard(DataType::D, DataType::Energy)});
  r.push_back({from, "energy dispersive  TO d", standard(DataType::Energy, DataType::D)});
  r.push_back({"Standard", "Input std. data in column", wb([](Workbench& b, Session& s, Ui& ui) {
                 cell::inputDataInColumn(s, ui, b, cell::WhichGrid::Standard);
               })});
  r.push_back({"Standard", "Clear std. grid", edit(cell::clearStandardGrid)});
  r.push_back({"Standard", "-"});
  // These three have never done anything to the standard grid.
  r.push_back({"Standard", "Insert Row"});
  r.push_back({"Standard", "Delete Row"});
  r.push_back({"Standard", "Delete Column"});

  r.push_back(
      {"Cell > Automatic indexing", "Use DICVOL ", indexingDialog(indexing::Program::Dicvol)});
  r.push_back({"Cell > Automatic indexing", "Use ITO ", indexingDialog(indexing::Program::Ito)});
  r.push_back(
      {"Cell > Automatic indexing", "Use TREOR90", indexingDialog(indexing::Program::Treor)});
  r.push_back({"Cell > Refinement of unit cell parameters", "least squares",
               edit(cell::leastSquaresCommand)});
  r.push_back({"Cell > Refinement of unit cell parameters", "overdetermined system, Newton",
               edit(cell::newtonCommand)});
  r.push_back({"Cell > Refinement of unit cell parameters", "multidimensional search",
               edit(cell::searchCommand)});
  // Named because sync enables it only while the panel allows energy dispersive refinement.
  r.push_back({"Cell > Refinement of unit cell parameters", "least squares, energy dispersive data",
               edit(cell::energyDispersiveCommand), "mnuEnergyRefine"});
  using cell::HklDestination;
  // The three rows run the same computation and differ only in the destination passed to putData.
  r.push_back(
      {"Cell > Compute HKL, d / theta", "send to data grid",
       edit([](Workbench& b, Ui& ui) { cell::putData(b, ui, HklDestination::DataGrid); })});
  r.push_back(
      {"Cell > Compute HKL, d / theta", "send to report pad ",
       edit([](Workbench& b, Ui& ui) { cell::putData(b, ui, HklDestination::ReportPad); })});
  r.push_back(
      {"Cell > Compute HKL, d / theta", "send to standard grid (theor. values)",
       edit([](Workbench& b, Ui& ui) { cell::putData(b, ui, HklDestination::StandardGrid); })});
  r.push_back({"Cell", "Compute HKL - space group check (MIRLIX)",
               wb([](Workbench& b, Session& s, Ui& ui) { cell::spaceGroupCheck(b, s, ui); })});
  r.push_back({"Cell", "Assign hkl's to peaks",
               wb([](Workbench& b, Session& s, Ui& ui) { cell::assignHklToPeaks(b, s, ui); })});

  r.push_back({"Decimate", "FULLPROF .fou file", decimate(indexing::ReflectionFormat::Fullprof)});
  r.push_back({"Decimate", "GSAS .rfl file", decimate(indexing::ReflectionFormat::Gsas)});
  r.push_back({"Decimate", "SHELX .hkl file", decimate(indexing::ReflectionFormat::Shelx)});
  return r;
}

}  // namespace difral::gui
