#include "gui/graph_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <exception>

#include "app/session.h"
#include "graph/graph_hooks.h"
#include "gui/graph_chart.h"
#include "gui/graph_dialogs.h"
#include "gui/main_window.h"
#include "gui/qt_ui.h"
#include "gui/twips.h"
#include "pattern/check_data.h"

namespace difral::gui {

namespace {

// The window's sizes in twips.
constexpr int kMinimumSize = 4000;
constexpr int kOpeningWidth = 9960, kOpeningHeight = 6105;
constexpr int kChartOffset = 120, kChartWidthMargin = 300, kChartHeightMargin = 860;

}  // namespace

GraphWindow::GraphWindow(Session& session, QtUi& ui, QWidget* mainWindow)
    : QMainWindow(nullptr),
      session_(session),
      ui_(ui),
      mainWindow_(mainWindow),
      chart_(new GraphChart),
      ctx_{session, ui, *chart_, state_} {
  setObjectName(QStringLiteral("frmgraph"));
  setWindowTitle(QStringLiteral("Graph"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  chart_->setParent(central);
  chart_->setObjectName(QStringLiteral("Pesgo1"));
  chart_->onMarkerClicked = [this](std::size_t n) {
    run([n](GraphContext& ctx) { markerClicked(ctx, n); });
  };
  chart_->onDoubleClicked = [this]() { run(chartDoubleClicked); };
  buildMenus();
  setMinimumSize(twipsToPixels(kMinimumSize), twipsToPixels(kMinimumSize));
  resize(twipsToPixels(kOpeningWidth), twipsToPixels(kOpeningHeight));
}

GraphWindow::~GraphWindow() {
  if (graphHooks().showAndRefreshGraph) graphHooks().showAndRefreshGraph = {};
}

QMenu* GraphWindow::menuFor(const std::string& path) {
  const QString key = QString::fromStdString(path);
  if (QMenu* m = menus_.value(key)) return m;
  const auto slash = path.rfind('/');
  QMenu* m = slash == std::string::npos
                 ? menuBar()->addMenu(key)
                 : menuFor(path.substr(0, slash))
                       ->addMenu(QString::fromStdString(path.substr(slash + 1)));
  menus_.insert(key, m);
  return m;
}

void GraphWindow::buildMenus() {
  for (GraphMenuRow& row : graphMenuRows()) {
    if (row.caption == "-") {
      menuFor(row.menu)->addSeparator();
      continue;
    }
    const QString caption = QString::fromStdString(row.caption);
    QAction* a = row.menu.empty() ? menuBar()->addAction(caption)
                                  : menuFor(row.menu)->addAction(caption);
    a->setCheckable(row.checkable);
    a->setChecked(row.checked);
    if (!row.name.empty()) {
      a->setObjectName(QString::fromStdString(row.name));
      named_.insert(a->objectName(), a);
    }
    // Check marks follow the state, which the commands change.
    connect(a, &QAction::triggered, this, [this, a, command = row.command](bool) {
      if (a->isCheckable()) a->setChecked(!a->isChecked());
      command(*this);
    });
  }
  // The two items of the manual background selection, hidden until it starts.
  QAction* setPoint = named_.value(QStringLiteral("setPoint"));
  setPoint->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
  setPoint->setShortcutContext(Qt::WindowShortcut);
  QAction* done = named_.value(QStringLiteral("done"));
  done->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
  done->setShortcutContext(Qt::WindowShortcut);
  // Shortcuts of hidden menu-bar items must still reach the window while they are shown.
  addAction(setPoint);
  addAction(done);
  setPoint->setVisible(false);
  done->setVisible(false);
}

QList<QAction*> GraphWindow::menuActions() const {
  QList<QAction*> all;
  std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      all.push_back(a);
      if (a->menu()) walk(a->menu()->actions());
    }
  };
  walk(menuBar()->actions());
  return all;
}

void GraphWindow::open() {
  previousOwner_ = ui_.owner();
  ui_.setOwner(this);
  graphHooks().showAndRefreshGraph = [this]() {
    show();
    raise();
    run(refreshCommand);
  };
  try {
    show();
    QApplication::processEvents();
    openGraph(state_, session_.pattern, *chart_);
    syncMenus();
    setEnabled(true);
    if (mainWindow_) mainWindow_->hide();
  } catch (const std::exception&) {
    ui_.report("An error has occured.");
  }
}

void GraphWindow::run(const std::function<void(GraphContext&)>& command) {
  command(ctx_);
  syncMenus();
}

void GraphWindow::syncMenus() {
  for (int i = 0; i < 4; ++i) {
    QAction* a = named_.value(QStringLiteral("subset%1").arg(i));
    a->setEnabled(state_.subsetEnabled[static_cast<std::size_t>(i)]);
    a->setChecked(static_cast<int>(state_.activeSubset) == i);
  }
  menus_.value(QStringLiteral("Data treatment/Export peaks to "))
      ->setEnabled(state_.exportPeaksEnabled);
  named_.value(QStringLiteral("exportUnitCell"))
      ->setEnabled(static_cast<bool>(graphHooks().exportPeaksToUnitCell));
  for (const char* name : {"correctFactor", "correctConstant", "correctZero"})
    named_.value(QString::fromLatin1(name))->setEnabled(state_.correctionsEnabled);
  named_.value(QStringLiteral("addPeaks"))->setChecked(state_.addPeaks);
  named_.value(QStringLiteral("showExperimental"))->setChecked(state_.showExperimentalPeaks);
  named_.value(QStringLiteral("showSimulated"))->setChecked(state_.showSimulatedPeaks);

  const bool selecting = state_.selection.active;
  QAction* setPoint = named_.value(QStringLiteral("setPoint"));
  setPoint->setVisible(selecting);
  setPoint->setText(selecting ? QString::fromStdString(setPointCaption(state_))
                              : QStringLiteral("&Set Point: 1<ALT+S>"));
  named_.value(QStringLiteral("done"))->setVisible(selecting);
  for (const char* m : {"File", "Data treatment", "Active subset:"})
    menus_.value(QString::fromLatin1(m))->menuAction()->setEnabled(!selecting);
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
  state_.showSimulatedPeaks = !state_.showSimulatedPeaks;
  if (graphHooks().showWorkbench) graphHooks().showWorkbench();
  run(refreshCommand);
}

void GraphWindow::exportPeaksToUnitCell() {
  if (graphHooks().exportPeaksToUnitCell) graphHooks().exportPeaksToUnitCell(state_.peaks, ui_);
  syncMenus();
}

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
  if (!closed_) {
    closed_ = true;
    try {
      if (state_.selection.active) {
        state_.selection.active = false;
        chart_->setPointCursor(false);
      }
      closeGraph(state_, session_, ui_);
    } catch (const std::exception&) {
    }
    graphHooks().showAndRefreshGraph = {};
    ui_.setOwner(previousOwner_ ? previousOwner_ : mainWindow_);
    if (mainWindow_) mainWindow_->show();
  }
  event->accept();
}

void graphicCommand(Convert3Main& main) {
  Session& session = main.session();
  if (!checkData(session, main.ui(), {false, true, true})) return;
  main.ui().processEvents();
  session.pattern.haveRange = true;
  auto* window = new GraphWindow(session, main.ui(), &main);
  window->open();
}

}  // namespace difral::gui
