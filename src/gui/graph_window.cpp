/*
 * Runs the graph window from opening to closing around one GraphState. Menu items and chart clicks
 * mostly go through run, which executes a graph command on the shared context and then lets
 * syncMenus copy the state into ticks, greying and visibility. open must follow construction: it
 * takes over message ownership and the link's refresh callback, draws the pattern and hides the
 * main window. closeEvent gives these back in turn after closeGraph has run.
 */
#include "gui/graph_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <exception>
#include <filesystem>

#include "app/command_guard.h"
#include "app/session.h"
#include "gui/graph_chart.h"
#include "gui/graph_dialogs.h"
#include "gui/main_window.h"
#include "gui/qt_ui.h"
#include "gui/twips.h"
#include "pattern/check_data.h"
#include "pattern/format.h"

namespace difral::gui {

namespace {

// The window's sizes in twips.
constexpr int kMinimumSize = 4000;
constexpr int kOpeningWidth = 9960, kOpeningHeight = 6105;
// The margins are taken from the whole window's size and include the offset: at 9960 twips wide
// the chart gets 9660, leaving 180 on its right. The height margin is larger as it must also cover
// the menu bar.
constexpr int kChartOffset = 120, kChartWidthMargin = 300, kChartHeightMargin = 860;

}  // namespace

// ctx_ is built from *chart_ and state_, so the header must keep both declared before it. The
// window has no Qt parent and deletes itself on close.
GraphWindow::GraphWindow(Session& session, QtUi& ui, QWidget* mainWindow, WindowLink& link)
    : QMainWindow(nullptr),
      session_(session),
      ui_(ui),
      mainWindow_(mainWindow),
      link_(link),
      chart_(new GraphChart),
      ctx_{session, ui, *chart_, state_},
      menus_(menuBar()) {
  setObjectName(QStringLiteral("frmgraph"));
  setWindowTitle(QStringLiteral("Graph"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  chart_->setParent(central);
  chart_->setObjectName(QStringLiteral("Pesgo1"));
  // Marker and double clicks go through run like menu commands, so the menus follow whatever they
  // change.
  chart_->onMarkerClicked = [this](std::size_t n) {
    run([n](GraphContext& ctx) { markerClicked(ctx, n); });
  };
  chart_->onDoubleClicked = [this]() { run(chartDoubleClicked); };
  buildMenus();
  setMinimumSize(twipsToPixels(kMinimumSize), twipsToPixels(kMinimumSize));
  resize(twipsToPixels(kOpeningWidth), twipsToPixels(kOpeningHeight));
}

// The callback in link_ captures this window and must not outlive it. A null mainWindow_ means the
// link's owner is gone, and then link_ must not be touched.
GraphWindow::~GraphWindow() {
  if (mainWindow_) link_.showAndRefreshGraph = {};
}

void GraphWindow::buildMenus() {
  // Check marks follow the state, which the commands change.
  for (GraphMenuRow& row : graphMenuRows()) {
    std::function<void()> command;
    // The command is copied, since the rows vanish after the loop. The guard here also covers rows
    // that do not go through run, such as the dialogs. Rows without a command, the separators,
    // pass an empty function on.
    if (row.command) command = [this, c = row.command] { runGuarded(ui_, [&] { c(*this); }); };
    menus_.add(row.menu, row.caption, row.checkable, row.checked, row.name, std::move(command));
  }
  // The menu bar's menus get access keys, as the other windows' menus have.
  menus_.menu(QStringLiteral("File"))->setTitle(QStringLiteral("&File"));
  menus_.menu(QStringLiteral("Data treatment"))->setTitle(QStringLiteral("&Data treatment"));
  menus_.menu(QStringLiteral("Active subset:"))->setTitle(QStringLiteral("&Active subset:"));
  // One subset is active at a time; the group shows it as the menu's one chosen item.
  auto* subsets = new QActionGroup(this);
  for (int i = 0; i < 4; ++i) subsets->addAction(menus_.action(QStringLiteral("subset%1").arg(i)));
  // The two items of the manual background selection, hidden until it starts.
  QAction* setPoint = menus_.action(QStringLiteral("setPoint"));
  // The "<ALT+S>" in the caption is only text; the key works through this shortcut.
  setPoint->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
  setPoint->setShortcutContext(Qt::WindowShortcut);
  QAction* done = menus_.action(QStringLiteral("done"));
  done->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
  done->setShortcutContext(Qt::WindowShortcut);
  // Shortcuts of hidden menu-bar items must still reach the window while they are shown.
  addAction(setPoint);
  addAction(done);
  setPoint->setVisible(false);
  done->setVisible(false);
}

void GraphWindow::open() {
  // Remembered so that closeEvent can hand the messages back to whoever had them.
  previousOwner_ = ui_.owner();
  ui_.setOwner(this);
  link_.showAndRefreshGraph = [this]() {
    show();
    raise();
    run(refreshCommand);
  };
  // The title names the file shown.
  const std::filesystem::path file = session_.inputFileName;
  // Without a file name the plain title from the constructor stays.
  if (!file.filename().empty())
    setWindowTitle(QStringLiteral("Graph - ") + QString::fromStdString(file.filename().string()));
  try {
    show();
    // Lets the new window appear and take its size before the pattern is drawn.
    QApplication::processEvents();
    openGraph(state_, session_.pattern, *chart_);
    syncMenus();
    setEnabled(true);
    // Reached only if openGraph did not throw; after a failure the main window stays in sight.
    if (mainWindow_) mainWindow_->hide();
  } catch (const std::exception& e) {
    ui_.report(failureWithReason("An error has occured.", e.what()));
  }
}

// Code that changes state_ outside this method has to call syncMenus itself, as open and
// exportPeaksToUnitCell do.
void GraphWindow::run(const std::function<void(GraphContext&)>& command) {
  runGuarded(ui_, [&] { command(ctx_); });
  syncMenus();
}

// Qt flips a checkable item's tick on the click itself. Setting it again from the state corrects
// that when the command left the state alone: a click on "Add peaks" that ends with addPeaks still
// false loses its tick here.
void GraphWindow::syncMenus() {
  for (int i = 0; i < 4; ++i) {
    QAction* a = menus_.action(QStringLiteral("subset%1").arg(i));
    a->setEnabled(state_.subsetEnabled[static_cast<std::size_t>(i)]);
    a->setChecked(static_cast<int>(state_.activeSubset) == i);
  }
  menus_.menu(QStringLiteral("Data treatment > Export peaks to "))
      ->setEnabled(state_.exportPeaksEnabled);
  menus_.action(QStringLiteral("exportUnitCell"))
      ->setEnabled(static_cast<bool>(link_.exportPeaksToUnitCell));
  for (const char* name : {"correctFactor", "correctConstant", "correctZero"})
    menus_.action(QString::fromLatin1(name))->setEnabled(state_.correctionsEnabled);
  menus_.action(QStringLiteral("addPeaks"))->setChecked(state_.addPeaks);
  menus_.action(QStringLiteral("showExperimental"))->setChecked(state_.showExperimentalPeaks);
  menus_.action(QStringLiteral("showSimulated"))->setChecked(state_.showSimulatedPeaks);

  // During a manual background selection the three menus are greyed, which leaves the bar's two
  // extra items. Afterwards the caption returns to point 1, ready for the next selection.
  const bool selecting = state_.selection.active;
  QAction* setPoint = menus_.action(QStringLiteral("setPoint"));
  setPoint->setVisible(selecting);
  setPoint->setText(selecting ? QString::fromStdString(setPointCaption(state_))
                              : QStringLiteral("&Set Point: 1<ALT+S>"));
  menus_.action(QStringLiteral("done"))->setVisible(selecting);
  for (const char* m : {"File", "Data treatment", "Active subset:"})
    menus_.menu(QString::fromLatin1(m))->menuAction()->setEnabled(!selecting);
}

void GraphWindow::generalOptions() {
  GeneralOptionsDialog dialog(*chart_, this);
  dialog.exec();
}

void GraphWindow::customizeGraph() {
  CustomizeGraphDialog dialog(*chart_, this);
  dialog.exec();
}

void GraphWindow::exportGraph() {
  ExportGraphDialog dialog(*chart_, this);
  dialog.exec();
}

void GraphWindow::showSimulatedPeaks() {
  // Flipped before run, so that refreshCommand already draws by the new value and the sync after
  // it sets the tick.
  state_.showSimulatedPeaks = !state_.showSimulatedPeaks;
  if (link_.showWorkbench) link_.showWorkbench();
  run(refreshCommand);
}

void GraphWindow::exportPeaksToUnitCell() {
  if (link_.exportPeaksToUnitCell) link_.exportPeaksToUnitCell(state_.peaks, ui_);
  syncMenus();
}

// The central widget has no layout, so the chart is placed by hand after each resize. The size is
// worked out in twips and turned into pixels last, never below 1.
void GraphWindow::placeChart() {
  if (!chart_) return;
  const int w = pixelsToTwips(width()), h = pixelsToTwips(height());
  chart_->setGeometry(twipsToPixels(kChartOffset), twipsToPixels(kChartOffset),
                      std::max(1, twipsToPixels(w - kChartWidthMargin)),
                      std::max(1, twipsToPixels(h - kChartHeightMargin)));
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  placeChart();
}

void GraphWindow::closeEvent(QCloseEvent* event) {
  // The sequence must run once even if more close events arrive, as closeGraph may write data back
  // into the pattern.
  if (!closed_) {
    closed_ = true;
    // A failure ends the closing sequence; the main window comes back all the same.
    endSilentlyOnFailure([this] {
      if (state_.selection.active) {
        state_.selection.active = false;
        chart_->setPointCursor(false);
      }
      closeGraph(state_, session_, ui_);
    });
    link_.showAndRefreshGraph = {};
    // Messages move back only after closeGraph, which may still use ui_. The main window is shown
    // before the close is accepted, so a visible window remains when this one goes.
    ui_.setOwner(previousOwner_ ? previousOwner_ : mainWindow_.data());
    if (mainWindow_) mainWindow_->show();
  }
  event->accept();
}

void graphicCommand(MainWindow& main) {
  Session& session = main.session();
  // Without usable data no window is made. The window created below has no owner here; it frees
  // itself when closed.
  if (!checkData(session, main.ui(), kCheckX)) return;
  main.ui().processEvents();
  session.pattern.haveRange = true;
  auto* window = new GraphWindow(session, main.ui(), &main, main.windowLink());
  window->open();
}

}  // namespace difral::gui
