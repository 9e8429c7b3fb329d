/*
 * Keeps the workbench window and its core model in step. Edits in the panel are written to the
 * model at once, the rules of the cell module are applied where a change affects other fields, and
 * sync then copies the model back to the widgets. Menu commands take the same way through run, and
 * the grids report their changes by a signal that also ends in sync. The model is thus the one
 * source of what is shown, and closing only hides the window, so a later opening finds the same
 * contents. The functions at the end create the window on first use and connect it to the main
 * window.
 */
#include "gui/workbench_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include "app/command_guard.h"
#include "cell/grid_import_export.h"
#include "cell/grid_keys.h"
#include "gui/grey_palette.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/twips.h"
#include "gui/workbench_grid.h"
#include "gui/workbench_menu.h"

namespace difral::gui {

namespace {

// Places a widget in twips on the window's client area, so the layout keeps its proportions.
template <typename W>
W* place(W* widget, int left, int top, int width, int height) {
  // Position and size are converted separately, and the widget is returned so that it can be
  // created, placed and stored in one expression.
  widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                      twipsToPixels(height));
  return widget;
}

// All layout numbers here are twips and become pixels only through twipsToPixels.
constexpr int kClientWidth = 8325, kClientHeight = 4965;
constexpr int kDataGridWidth = 3800, kStandardGridWidth = 1650;

}  // namespace

// The main window is the Qt parent, so it deletes this window and workbenchWindow can find it
// among its children; Qt::Window still makes it a separate top-level window.
WorkbenchWindow::WorkbenchWindow(MainWindow& main)
    : QMainWindow(&main, Qt::Window),
      main_(main),
      wb_(std::make_unique<cell::Workbench>()),
      menus_(menuBar()) {
  setObjectName("frmRefine");
  setWindowTitle("DifralCell");
  setGreyBackground(*this);
  QFont small = font();
  small.setPointSizeF(8.25);
  setFont(small);

  auto* client = new QWidget(this);
  setCentralWidget(client);

  // The model keeps a reference to the grid inside wb_, so wb_ must exist before it and outlive
  // it.
  auto* dataGridModel = new TextGridModel(wb_->dataGrid, this);
  dataGridView_ = new TextGridView(dataGridModel, cell::clickDataGrid, cell::keyDataGrid, client);
  dataGridView_->setObjectName("grid");
  place(dataGridView_, 60, 60, kDataGridWidth, 4080);
  // Columns 0-3 one unit wide, the value three units and the weight 1.65 units.
  const int unit = static_cast<int>(kDataGridWidth / 9.4 + 0.5);
  // With a width of 3800 the unit is 404 twips (3800 / 9.4 = 404.26, rounded). The columns take 4
  // x 404 + 1212 + 667 = 3495 twips, which leaves 305 of the view's width free.
  dataGridView_->setColumnWidths({twipsToPixels(unit), twipsToPixels(unit), twipsToPixels(unit),
                                  twipsToPixels(unit), twipsToPixels(3 * unit),
                                  twipsToPixels(static_cast<int>(1.65 * unit + 0.5))});

  auto* standardGridModel = new TextGridModel(wb_->standardGrid, this);
  standardGridView_ =
      new TextGridView(standardGridModel, cell::clickStandardGrid, cell::keyStandardGrid, client);
  standardGridView_->setObjectName("grid1");
  standardGridView_->setToolTip("Use the same data type...");
  place(standardGridView_, 3920, 60, kStandardGridWidth, 4080);
  standardGridView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // 1650 / 2.3 gives 717 twips for each column, together 1434 of the 1650.
  const int half = twipsToPixels(static_cast<int>(kStandardGridWidth / 2.3 + 0.5));
  standardGridView_->setColumnWidths({half, half});
  for (TextGridView* v : {dataGridView_, standardGridView_})
    connect(v, &TextGridView::gridEdited, this, [this] { sync(); });

  // The order matters: the popup menus below are looked up by path and need the menus built, and
  // sync uses every panel widget without testing for null.
  buildPanel(client);
  buildMenus();
  dataGridView_->setPopupMenu(menus_.menu("Data"));
  standardGridView_->setPopupMenu(menus_.menu("Standard"));

  resize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
  sync();
}

// Members are destroyed before the QObject base deletes its children. Without the explicit
// deletes, wb_ would be gone while views and models that refer to its grids were still alive.
WorkbenchWindow::~WorkbenchWindow() {
  // The models let go of the grids while the grids still exist.
  for (TextGridView* v : {dataGridView_, standardGridView_}) {
    // Fetched before the view is deleted, since the view is the only way to it here. The view goes
    // first because it uses the model.
    TextGridModel* model = v->gridModel();
    delete v;
    delete model;
  }
}

Session& WorkbenchWindow::session() { return main_.session(); }
QtUi& WorkbenchWindow::ui() { return main_.ui(); }

// The signals chosen here (textEdited, activated, clicked) come from the user and not from
// setText, setCurrentIndex or setChecked, so filling the widgets in sync does not run these
// handlers.
void WorkbenchWindow::buildPanel(QWidget* client) {
  const int x = 5640;
  auto* cellLabel = place(new QLabel("Cell", client), x, 60, 400, 285);
  cellLabel->setToolTip("Enter either symbol or number");
  cellTypeBox_ = place(new QComboBox(client), x + 420, 60, 2160, 300);
  cellTypeBox_->setObjectName("CmbCellType");
  cellTypeBox_->setToolTip("Select unit cell");
  for (auto name : cell::kCellTypeNames) cellTypeBox_->addItem(qs(name));
  connect(cellTypeBox_, &QComboBox::activated, this, [this] { cellTypeRule(); });
  // activated alone misses a plain click or focus, so eventFilter watches the selector as well.
  cellTypeBox_->installEventFilter(this);

  const char* flagCaptions[] = {"  a", "  b", "  c", "  alpha", "   beta", "   gamma"};
  // Box i and field i belong together and share index i with cellText, cellEnabled and refine in
  // the panel.
  for (int i = 0; i < 6; ++i) {
    const int y = 420 + i * 330;
    auto* flag = place(new QCheckBox(flagCaptions[i], client), x, y, 1080, 285);
    flag->setObjectName(QString("chkRefine%1").arg(i));
    flag->setToolTip("Toggle refinement flag");
    refineBoxes_[static_cast<std::size_t>(i)] = flag;
    auto* field = place(new QLineEdit(client), x + 1080, y, 1500, 285);
    field->setObjectName(QString("txtRefine%1").arg(i));
    cellFields_[static_cast<std::size_t>(i)] = field;
    // The typed text goes to the model first, then followCellFields brings the other panel values
    // into line, and sync shows the result.
    connect(field, &QLineEdit::textEdited, this, [this, i](const QString& t) {
      wb_->panel.cellText[static_cast<std::size_t>(i)] = t.toStdString();
      cell::followCellFields(wb_->panel);
      sync();
    });
  }

  radiationBox_ = place(new QComboBox(client), x, 2430, 2580, 300);
  radiationBox_->setObjectName("cmbWave");
  radiationBox_->setToolTip("Select radiation");
  for (const auto& r : cell::kRadiations) radiationBox_->addItem(qs(r.caption));
  connect(radiationBox_, &QComboBox::activated, this, [this] { radiationRule(); });
  radiationBox_->installEventFilter(this);

  wavelengthField_ = place(new QLineEdit(client), x, 2790, 1300, 285);
  wavelengthField_->setObjectName("txt");
  wavelengthField_->setToolTip(
      "Put here the wavelength for CW or the beam angle, 2 theta, for the energy "
      "dispersive data");
  connect(wavelengthField_, &QLineEdit::textEdited, this, [this](const QString& t) {
    wb_->panel.wavelengthText = t.toStdString();
    cell::wavelengthTyped(wb_->panel);
    sync();
  });
  // A reference to the array slot, so the new box lands in refineBoxes_, where the loop below
  // connects it with the others.
  QCheckBox*& wavelengthFlag = refineBoxes_[cell::kRefineWavelength];
  wavelengthFlag = place(new QCheckBox(" ", client), x + 1360, 2790, 400, 285);
  wavelengthFlag->setToolTip("Toggle refinement flag (not reccomended)");
  QCheckBox*& zeroFlag = refineBoxes_[cell::kRefineZeroError];
  zeroFlag = place(new QCheckBox("zero error", client), x, 3120, 1220, 285);
  zeroFlag->setToolTip("2theta real-2theta measured");
  // Runs after all eight slots are filled. The first six boxes already have their names, so only
  // those from the wavelength flag on are named here.
  for (std::size_t i = 0; i < refineBoxes_.size(); ++i) {
    QCheckBox* flag = refineBoxes_[i];
    if (i >= cell::kRefineWavelength) flag->setObjectName(QString("chkRefine%1").arg(i));
    connect(flag, &QCheckBox::clicked, this, [this, i](bool on) {
      wb_->panel.refine[i] = on;
      // The wavelength flag goes through the same rule as typing in the wavelength field.
      if (i == cell::kRefineWavelength) cell::wavelengthTyped(wb_->panel);
      sync();
    });
  }
  useStandardBox_ = place(new QCheckBox("Use standard", client), x + 1240, 3120, 1380, 285);
  useStandardBox_->setObjectName("ChkRef");
  connect(useStandardBox_, &QCheckBox::clicked, this,
          [this](bool on) { wb_->panel.useStandard = on; });

  const char* detailLabels[] = {"width (%)", "steps/cycles", "refine"};
  const int detailLeft[] = {0, 840, 1900}, detailWidth[] = {800, 1020, 700};
  for (int i = 0; i < 3; ++i) {
    const int left = x + detailLeft[i];
    place(new QLabel(detailLabels[i], client), left, 3450, detailWidth[i], 240);
    auto* field = place(new QLineEdit(client), left, 3690, 700, 285);
    field->setObjectName(QString("txtDetails%1").arg(i));
    detailFields_[static_cast<std::size_t>(i)] = field;
    // Stored as typed, without conversion or sync, since no other widget is filled from these
    // texts.
    connect(field, &QLineEdit::textEdited, this, [this, i](const QString& t) {
      wb_->panel.details[static_cast<std::size_t>(i)] = t.toStdString();
    });
  }
  place(new QLabel("Polynomial", client), x, 4080, 900, 285);
  polynomialField_ = place(new QLineEdit(client), x + 960, 4080, 700, 285);
  polynomialField_->setObjectName("txtPolynom");
  connect(polynomialField_, &QLineEdit::textEdited, this,
          [this](const QString& t) { wb_->panel.polynomText = t.toStdString(); });
}

// Only looks on: the event is passed to the base class, so the selectors still react as usual. One
// click can bring a focus event, a button press and activated, so a rule may run several times for
// the same item and must bear repetition.
bool WorkbenchWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // A click, a key or the focus in a selector runs its rule, even when the item stays the same.
  if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::KeyRelease) {
    if (watched == cellTypeBox_) cellTypeRule();
    // Key releases are left out here, unlike for the cell type; a choice made by key still arrives
    // through activated.
    if (watched == radiationBox_ && type != QEvent::KeyRelease) radiationRule();
  }
  return QMainWindow::eventFilter(watched, event);
}

void WorkbenchWindow::cellTypeRule() {
  // Stops the rule when sync itself causes the event, which would otherwise write to the model
  // halfway through showing it.
  if (syncing_) return;
  const int index = cellTypeBox_->currentIndex();
  // A combo box without a current item gives -1, which must not be cast to a cell type.
  if (index < 0 || index >= static_cast<int>(cell::kCellTypeNames.size())) return;
  cell::selectCellType(wb_->panel, static_cast<cell::CellType>(index));
  sync();
}

void WorkbenchWindow::radiationRule() {
  if (syncing_) return;
  cell::selectRadiation(wb_->panel, radiationBox_->currentIndex());
  sync();
}

void WorkbenchWindow::buildMenus() {
  for (WorkbenchMenuRow& row : workbenchMenuRows()) {
    std::function<void()> command;
    // The command is copied because the table lives only as long as this loop. The guard here also
    // covers commands that do not go through run, such as the indexing dialogs.
    if (row.command) command = [this, c = row.command] { runGuarded(ui(), [&] { c(*this); }); };
    QAction* a =
        menus_.add(row.menu, row.caption, row.checkable, false, row.name, std::move(command));
    // Remembered so that sync does not enable an item that has nothing to run.
    if (a) hasCommand_.insert(a, static_cast<bool>(row.command));
  }
}

// The previous dialog owner is put back before sync, so a command started from another window's
// context leaves that window's dialogs where they were.
void WorkbenchWindow::run(const std::function<void(cell::Workbench&, Session&, Ui&)>& command) {
  QtUi& u = ui();
  QWidget* owner = u.owner();
  u.setOwner(this);
  runGuarded(u, [&] { command(*wb_, session(), u); });
  u.setOwner(owner);
  sync();
}

// Copies from the model to the widgets only. syncing_ is needed besides the signal blockers
// because disabling a focused field can move the focus to a selector, and that event reaches
// eventFilter even when signals are blocked.
void WorkbenchWindow::sync() {
  syncing_ = true;
  const cell::CellPanel& p = wb_->panel;
  {
    const QSignalBlocker b1(cellTypeBox_), b2(radiationBox_);
    cellTypeBox_->setCurrentIndex(static_cast<int>(p.cellType));
    radiationBox_->setCurrentIndex(p.radiation);
  }
  auto setText = [](QLineEdit* field, const std::string& text) {
    const QString t = QString::fromStdString(text);
    // Setting a text moves the cursor to the end, so equal text is left alone. Someone typing in
    // the middle of a field keeps the place while sync runs after each key.
    if (field->text() != t) {
      const QSignalBlocker b(field);
      field->setText(t);
    }
  };
  // Only the six cell parameters have an enabled state; the wavelength and zero error flags just
  // get their check marks in the next loop.
  for (std::size_t i = 0; i < 6; ++i) {
    setText(cellFields_[i], p.cellText[i]);
    cellFields_[i]->setEnabled(p.cellEnabled[i]);
    refineBoxes_[i]->setEnabled(p.cellEnabled[i]);
  }
  for (std::size_t i = 0; i < 8; ++i) {
    const QSignalBlocker b(refineBoxes_[i]);
    refineBoxes_[i]->setChecked(p.refine[i]);
  }
  setText(wavelengthField_, p.wavelengthText);
  for (std::size_t i = 0; i < 3; ++i) setText(detailFields_[i], p.details[i]);
  setText(polynomialField_, p.polynomText);
  {
    const QSignalBlocker b(useStandardBox_);
    useStandardBox_->setChecked(p.useStandard);
  }

  // The numbers match the names made in workbenchMenuRows. An item that is not found is skipped.
  for (int i = 0; i < 4; ++i) {
    if (QAction* a = action(QString("mnuSetDataType%1").arg(i)))
      a->setChecked(wb_->dataType == static_cast<cell::DataType>(i));
    if (QAction* a = action(QString("mnuChangeData%1").arg(i)))
      a->setEnabled(wb_->changeDataEnabled[static_cast<std::size_t>(i)]);
  }
  // Needs both a command and the panel's permission; value gives false for an action that was
  // never entered.
  if (QAction* a = action("mnuEnergyRefine"))
    a->setEnabled(hasCommand_.value(a) && p.energyRefinementAllowed);
  if (QAction* a = action("mnuQuit")) a->setEnabled(wb_->quitEnabled);
  if (QAction* a = action("mnuIgnore")) a->setText(QString::fromStdString(wb_->ignoreCaption));
  // No return may be added above this line, or the selector rules would stay switched off.
  syncing_ = false;
}

// A hidden window is put 8 pixels right of the main window's frame, level with its top. One
// already visible stays where the user moved it and is only brought forward.
void WorkbenchWindow::showBeside() {
  if (!isVisible()) {
    const QRect m = main_.frameGeometry();
    move(m.right() + 8, m.top());
  }
  show();
  raise();
  activateWindow();
}

// Goes through closeEvent, so the menu item and the window's close button obey the same rule.
void WorkbenchWindow::quit() { close(); }

void WorkbenchWindow::closeEvent(QCloseEvent* event) {
  // While quitEnabled is false the close is refused and the window stays open.
  if (!wb_->quitEnabled) {
    event->ignore();
    return;
  }
  // The object is not deleted, so workbenchWindow finds it again with its grids and fields.
  hide();
  event->accept();
}

WindowLink& WorkbenchWindow::windowLink() { return main_.windowLink(); }

// Both functions hold main by reference and ask for the window only when called, so linking does
// not create it.
void linkWorkbench(MainWindow& main) {
  WindowLink& link = main.windowLink();
  link.exportPeaksToUnitCell = [&main](const PeakList& peaks, Ui& ui) {
    WorkbenchWindow& w = workbenchWindow(main);
    std::vector<cell::PeakEntry> entries;
    // Positions and heights are paired by index, so both lists must hold at least peaks.size()
    // values.
    for (std::size_t k = 0; k < peaks.size(); ++k)
      entries.push_back({peaks.positions[k], peaks.heights[k]});
    // Called without run, so the dialogs stay with the Ui and owner of the caller. That is also
    // why sync has to follow by hand.
    cell::exportPeaksToWorkbench(ui, w.workbench(), entries, [&w] { w.showBeside(); });
    w.sync();
  };
  link.showWorkbench = [&main] { workbenchWindow(main).showBeside(); };
}

WorkbenchWindow& workbenchWindow(MainWindow& main) {
  // The search goes by type among direct children, so the parent given in the constructor is what
  // keeps this to one window for each main window.
  if (auto* w = main.findChild<WorkbenchWindow*>(QString(), Qt::FindDirectChildrenOnly)) return *w;
  // Not a leak: the main window owns it as its Qt parent.
  return *new WorkbenchWindow(main);
}

void unitCellCommand(MainWindow& main) {
  main.ui().report("Refine cell routine...");
  workbenchWindow(main).showBeside();
}

}  // namespace difral::gui
