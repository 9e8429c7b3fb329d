#pragma once
// frmgraph, the graph window: the pattern as a chart, the processing steps of its "Data
// treatment" menu, the "Active subset:" choice, and the closing that may write the processed
// data back into the pattern. The window is thin: its menu items call the graph commands on
// the GraphState and then bring the menus' check and enable state up to date.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "graph/graph_commands.h"
#include "graph/graph_state.h"
#include "gui/menu_table.h"
#include "gui/window_link.h"

class QAction;
class QMenu;

namespace difral {
class Session;
}

namespace difral::gui {

class MainWindow;
class GraphChart;
class GraphWindow;
class QtUi;

struct GraphMenuRow {
  std::string menu;     // "File", "Data treatment > Smooth", ...; "" for the menu bar itself
  std::string caption;  // "-" for a separator
  std::function<void(GraphWindow&)> command = {};
  std::string name = {};
  bool checkable = false;
  bool checked = false;
};

// The graph window's menu bar, in order.
std::vector<GraphMenuRow> graphMenuRows();

class GraphWindow : public QMainWindow {
  Q_OBJECT

 public:
  GraphWindow(Session& session, QtUi& ui, QWidget* mainWindow, WindowLink& link);
  ~GraphWindow() override;

  // Opening: shows the window, copies the pattern, draws it, hides the main window.
  void open();

  // Runs a command with the window's context and brings the menus up to date.
  void run(const std::function<void(GraphContext&)>& command);
  void syncMenus();

  GraphState& state() { return state_; }
  GraphChart& chart() { return *chart_; }
  Session& session() { return session_; }
  QtUi& ui() { return ui_; }
  GraphContext& context() { return ctx_; }
  QAction* action(const QString& name) const { return menus_.action(name); }
  QMenu* menu(const QString& path) const { return menus_.menu(path); }
  QList<QAction*> menuActions() const { return menus_.allActions(); }

  // The chart's dialogs.
  void generalOptions();
  void customizeGraph();
  void exportGraph();
  // "Show simulated peaks (for a given cell)": also shows the workbench.
  void showSimulatedPeaks();
  // "Export peaks to " > "UnitCell window (this program)".
  void exportPeaksToUnitCell();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void placeChart();

  Session& session_;
  QtUi& ui_;
  QPointer<QWidget> mainWindow_;
  WindowLink& link_;  // the main window's: touched only while that lives
  QWidget* previousOwner_ = nullptr;
  GraphChart* chart_ = nullptr;
  GraphState state_;
  GraphContext ctx_;
  MenuTable menus_;
  bool closed_ = false;
};

// The main window's "&Graphic " command.
void graphicCommand(MainWindow& main);

}  // namespace difral::gui
