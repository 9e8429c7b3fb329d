#pragma once
// The unit-cell workbench window ("DifralCell"): the data grid, the standard grid and the
// cell panel over the core Workbench, with its menu bar. Created on the first "&UnitCell",
// shown beside the main window and kept, with everything in it, for the whole run.
#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "cell/workbench.h"
#include "gui/menu_table.h"
#include "gui/window_link.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;

namespace difral {
class Session;
class Ui;
}  // namespace difral

namespace difral::gui {

class MainWindow;
class TextGridView;
class QtUi;

class WorkbenchWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit WorkbenchWindow(MainWindow& main);
  ~WorkbenchWindow() override;

  cell::Workbench& workbench() { return *wb_; }
  MainWindow& mainWindow() { return main_; }
  // The link to the graph window, handed over by the main window.
  WindowLink& windowLink();
  Session& session();
  QtUi& ui();

  // Runs a workbench command with its dialogs over this window, then shows what it changed.
  void run(const std::function<void(cell::Workbench&, Session&, Ui&)>& command);
  // Shows the model: panel fields, flags, menu checks, enabled items and captions.
  void sync();
  // Shows the window modelessly beside the main window and brings it to the front.
  void showBeside();
  // "Quit": closes the window (its contents stay for the next opening).
  void quit();

  QAction* action(const QString& name) const { return menus_.action(name); }
  QList<QAction*> menuActions() const { return menus_.allActions(); }
  QMenu* menu(const QString& path) const { return menus_.menu(path); }
  TextGridView* dataGridView() const { return dataGridView_; }
  TextGridView* standardGridView() const { return standardGridView_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildPanel(QWidget* client);
  void cellTypeRule();
  void radiationRule();

  MainWindow& main_;
  std::unique_ptr<cell::Workbench> wb_;
  TextGridView* dataGridView_ = nullptr;
  TextGridView* standardGridView_ = nullptr;
  QComboBox* cellTypeBox_ = nullptr;
  QComboBox* radiationBox_ = nullptr;
  std::array<QLineEdit*, 6> cellFields_{};
  std::array<QCheckBox*, 8> refineBoxes_{};
  QLineEdit* wavelengthField_ = nullptr;
  std::array<QLineEdit*, 3> detailFields_{};
  QCheckBox* useStandardBox_ = nullptr;
  QLineEdit* polynomialField_ = nullptr;
  MenuTable menus_;
  QHash<QAction*, bool> hasCommand_;
  bool syncing_ = false;
};

// The workbench of the main window, created on first use.
WorkbenchWindow& workbenchWindow(MainWindow& main);

// Fills the workbench side of the main window's link: the graph's peak export into the data
// grid and the showing of the workbench, both creating the window when it is not there yet.
void linkWorkbench(MainWindow& main);

// "&UnitCell" of the main window.
void unitCellCommand(MainWindow& main);

}  // namespace difral::gui
