/*
 * Drives the workbench window through its real Qt widgets and menu actions, then checks the
 * widgets, the text grids behind them and the session. The fixture builds a fresh session and main
 * window for each test, and most tests reach the workbench by triggering the main window's menu
 * entry. Commands are looked up by caption and triggered, so control takes the same path as a
 * click in the menu. A modal dialog blocks the command that opened it, so its answers have to be
 * armed before the trigger. Grid cells count from 1 while the Qt models over them count from 0,
 * and the tests move between the two.
 */
#include "gui/workbench_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "gui/graph_window.h"
#include "gui/main_window.h"
#include "gui/modal.h"
#include "gui/workbench_grid.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral::gui {
namespace {

// Starts each test with a shown main window, a fixed clock and a settings path inside a temporary
// folder. The constructor's order matters: the clock and the path are set before the window is
// built and loaded.
struct WorkbenchWindowTest : ::testing::Test {
  WorkbenchWindowTest() {
    text::setNowForTests("2026-12-22 09:35:20");
    session.settingsFile = dir.file("_DflInternalData.txt");
    main = std::make_unique<MainWindow>(session);
    main->load();
    main->show();
  }
  ~WorkbenchWindowTest() override {
    // One test stores a lambda here that counts in a local variable by reference. That variable is
    // gone when this destructor runs, while the main window is still alive, so the hook is emptied
    // before the members are torn down.
    main->windowLink().showAndRefreshGraph = nullptr;
    text::setNowForTests(std::nullopt);
  }

  // Goes through the menu entry as a user would, then fetches the window that belongs to this main
  // window. A second call gives the same window object with its contents, which the defaults test
  // relies on.
  WorkbenchWindow& open() {
    for (QAction* a : main->menuActions())
      if (a->text() == "&UnitCell") a->trigger();
    return workbenchWindow(*main);
  }

  // Finds an action by its exact caption, taking the first match. Without a menu path it searches
  // all the window's actions; with one, such as "Data > Set data type to:", it searches that
  // submenu. The path is needed for captions like "d" and "2 theta", which occur in several menus,
  // and a trailing space counts: "d " changes the data, "d" sets its type. It returns null when
  // nothing matches, and callers use the result at once, so captions here must follow the menu to
  // the character.
  QAction* item(WorkbenchWindow& w, const QString& caption, const QString& menu = {}) {
    const QList<QAction*> actions = menu.isEmpty() ? w.menuActions() : w.menu(menu)->actions();
    for (QAction* a : actions)
      if (a->text() == caption) return a;
    return nullptr;
  }

  // Members are destroyed in reverse order, so the main window goes first, then the session it
  // works on, then the folder that holds the settings path. Keep this order when adding members.
  testing::TempDir dir;
  Session session;
  std::unique_ptr<MainWindow> main;
};

TEST_F(WorkbenchWindowTest, UnitCellOpensTheWorkbenchWithItsDefaults) {
  WorkbenchWindow& w = open();
  EXPECT_NE(main->pad().text().find("Refine cell routine...\r\n"), std::string::npos);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(w.windowTitle(), "DifralCell");
  auto* type = w.findChild<QComboBox*>("CmbCellType");
  auto* wave = w.findChild<QComboBox*>("cmbWave");
  // Asserted rather than expected, because the next lines dereference both pointers.
  ASSERT_TRUE(type && wave);
  EXPECT_EQ(type->currentText(), "Triclinic");
  EXPECT_EQ(type->count(), 7);
  EXPECT_EQ(wave->currentText(), "Cu -K alpha 1");
  // With 25 entries the last index is 24, the one the selector test expects after a wavelength is
  // typed by hand.
  EXPECT_EQ(wave->count(), 25);
  EXPECT_EQ(w.findChild<QLineEdit*>("txt")->text(), "1.540562");
  // Fields 0 to 2 hold the axes and 3 to 5 the angles. In the triclinic default the angles are
  // free, hence the enabled field 3 below.
  EXPECT_EQ(w.findChild<QLineEdit*>("txtRefine0")->text(), "5.0");
  EXPECT_EQ(w.findChild<QLineEdit*>("txtRefine5")->text(), "90.");
  EXPECT_TRUE(w.findChild<QLineEdit*>("txtRefine3")->isEnabled());
  EXPECT_EQ(w.findChild<QLineEdit*>("txtDetails1")->text(), "10");
  EXPECT_EQ(w.findChild<QLineEdit*>("txtPolynom")->text(), "3");
  EXPECT_EQ(w.findChild<QCheckBox*>("ChkRef")->text(), "Use standard");
  // Model section 3 is grid column 4, the value column, whose heading follows the data type. The
  // vertical heading below shows the same shift: model row 0 is labelled "1".
  EXPECT_EQ(w.dataGridView()->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
            "d /A");
  EXPECT_EQ(w.dataGridView()->model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(),
            "1");
  EXPECT_EQ(
      w.standardGridView()->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
      "Theor. ");

  QStringList bar;
  for (QAction* a : w.menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"File", "Data", "Standard", "Cell", "Decimate"}));
  // The grid starts as d, so "d" is checked among the types and changing the data to d is
  // disabled, while changing it to 2 theta is offered.
  EXPECT_TRUE(item(w, "d", "Data > Set data type to:")->isChecked());
  EXPECT_FALSE(item(w, "d ", "Data > Change Data to:")->isEnabled());
  EXPECT_TRUE(item(w, "2 theta ", "Data > Change Data to:")->isEnabled());
  EXPECT_FALSE(item(w, "least squares, energy dispersive data")->isEnabled());
  EXPECT_TRUE(item(w, "Assign hkl's to peaks")->isEnabled());
  EXPECT_TRUE(item(w, "Compute HKL - space group check (MIRLIX)")->isEnabled());
  EXPECT_TRUE(item(w, "send to report pad ")->isEnabled());
  EXPECT_EQ(w.action("mnuIgnore")->text(), "&Ignore: none");

  // The grids and fields stay as they were when the window is closed and opened again.
  w.workbench().dataGrid.setText(3, 4, "2.5");
  w.close();
  EXPECT_FALSE(w.isVisible());
  WorkbenchWindow& again = open();
  EXPECT_EQ(&again, &w);
  EXPECT_EQ(again.workbench().dataGrid.text(3, 4), "2.5");
}

TEST_F(WorkbenchWindowTest, SelectorsRunTheirRules) {
  WorkbenchWindow& w = open();
  auto* type = w.findChild<QComboBox*>("CmbCellType");
  auto* a = w.findChild<QLineEdit*>("txtRefine0");
  a->setFocus();
  // The typed characters join what the field already holds, so the checks below compare b with the
  // current text of a instead of with a literal.
  QTest::keyClicks(a, "3.2");
  type->setCurrentIndex(4);
  // Qt emits activated when a user picks an entry, not on setCurrentIndex(), so the test emits it
  // by hand to run the selection rule.
  emit type->activated(4);
  EXPECT_EQ(w.findChild<QLineEdit*>("txtRefine1")->text(), a->text());
  // The hexagonal rule fixes the third angle at 120 and ties b to a, so b is locked while c stays
  // open for input.
  EXPECT_EQ(w.findChild<QLineEdit*>("txtRefine5")->text(), "120");
  EXPECT_FALSE(w.findChild<QLineEdit*>("txtRefine1")->isEnabled());
  EXPECT_TRUE(w.findChild<QLineEdit*>("txtRefine2")->isEnabled());
  // Typing a in the hexagonal cell carries b along.
  QTest::keyClicks(a, "5");
  EXPECT_EQ(w.findChild<QLineEdit*>("txtRefine1")->text(), a->text());

  // Typing a wavelength selects the last radiation and allows the energy refinement rule.
  QTest::keyClicks(w.findChild<QLineEdit*>("txt"), "1");
  EXPECT_EQ(w.findChild<QComboBox*>("cmbWave")->currentIndex(), 24);
  EXPECT_TRUE(w.workbench().panel.energyRefinementAllowed);
  // Setting the type moves the check mark from "d" to "energy", and the label that names the type
  // follows.
  item(w, "energy", "Data > Set data type to:")->trigger();
  EXPECT_TRUE(item(w, "energy", "Data > Set data type to:")->isChecked());
  EXPECT_FALSE(item(w, "d", "Data > Set data type to:")->isChecked());
  EXPECT_EQ(w.workbench().dataTypeLabel(), "E /keV");
}

TEST_F(WorkbenchWindowTest, KeysTypeIntoTheCurrentCell) {
  WorkbenchWindow& w = open();
  TextGridView* view = w.dataGridView();
  view->setFocus();
  // Return ends the entry in column 1 and moves on to column 2 of the same row, so the later keys
  // build a second number there.
  QTest::keyClick(view, Qt::Key_1);
  QTest::keyClick(view, Qt::Key_Return);
  QTest::keyClick(view, Qt::Key_0);
  QTest::keyClick(view, Qt::Key_Period);
  QTest::keyClick(view, Qt::Key_5);
  // Two 5s are sent, this one with the keypad modifier, yet the cell is expected to end as "0.5"
  // with a single 5.
  QTest::keyClick(view, Qt::Key_5, Qt::KeypadModifier);
  const cell::TextGrid& g = w.workbench().dataGrid;
  EXPECT_EQ(g.text(1, 1), "1");
  EXPECT_EQ(g.text(1, 2), "0.5");
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.col(), 2);
  // The grid was checked directly above; the view's model and current index are read once pending
  // events have run. Grid cell (1, 2) is model index (0, 1).
  QApplication::processEvents();
  EXPECT_EQ(view->model()->data(view->model()->index(0, 1), Qt::DisplayRole).toString(), "0.5");
  EXPECT_EQ(view->currentIndex(), view->model()->index(0, 1));
}

TEST_F(WorkbenchWindowTest, PeaksFromTheGraphFillColumnsFourAndFive) {
  PeakList peaks;
  peaks.append(22.2056f, 1200.5f);
  peaks.append(31.6066f, 300.f);
  // Calling an empty std::function throws, so the hook is asserted first. The workbench is not
  // opened through the menu here: the hook itself has to show it.
  ASSERT_TRUE(main->windowLink().exportPeaksToUnitCell);
  main->windowLink().exportPeaksToUnitCell(peaks, main->ui());
  WorkbenchWindow& w = workbenchWindow(*main);
  EXPECT_TRUE(w.isVisible());
  const cell::TextGrid& g = w.workbench().dataGrid;
  EXPECT_EQ(w.workbench().dataTypeLabel(), "2 theta");
  // Data rows run from 1 to rows() - 1, so 4 means rows 1 to 3: the two peaks and one row below
  // them.
  EXPECT_EQ(g.rows(), 4);
  // The peak positions are floats, and the text has to be the short 22.2056, without the stray
  // digits a float shows when widened to double. A whole height such as 300 is written with one
  // decimal.
  EXPECT_EQ(g.text(1, 4), "22.2056");
  EXPECT_EQ(g.text(1, 5), "1200.5");
  EXPECT_EQ(g.text(2, 4), "31.6066");
  EXPECT_EQ(g.text(2, 5), "300.0");
  // A height wider than its column shows whole under the pointer.
  QAbstractItemModel* view = w.dataGridView()->model();
  EXPECT_EQ(view->index(0, 4).data(Qt::ToolTipRole).toString(), "1200.5");
  EXPECT_FALSE(view->index(3, 4).data(Qt::ToolTipRole).isValid());
  EXPECT_TRUE(item(w, "2 theta", "Data > Set data type to:")->isChecked());
}

TEST_F(WorkbenchWindowTest, ExportToGraphicFillsTheSimulatedPeaksAndAsksTheGraphToDraw) {
  WorkbenchWindow& w = open();
  int drawn = 0;
  // Replaces the redraw hook by a counter, so the request can be seen without a graph window. The
  // fixture's destructor empties the hook again.
  main->windowLink().showAndRefreshGraph = [&] { ++drawn; };
  cell::TextGrid& g = w.workbench().dataGrid;
  // One line with h = 1, d = 4 and intensity 100; k and l stay empty. With the default wavelength,
  // 2 theta = 2 asin(1.540562 / (2 * 4)) = 22.2056, the position checked below.
  g.setText(1, 1, "1");
  g.setText(1, 4, "4");
  g.setText(1, 5, "100");
  item(w, "Export data grid to Graphic")->trigger();
  ASSERT_TRUE(session.simulatedReady);
  ASSERT_EQ(session.simulatedPeaks.size(), 1u);
  EXPECT_NEAR(session.simulatedPeaks[0].position, 22.2056, 1e-3);
  EXPECT_EQ(session.simulatedPeaks[0].h, 1);
  // At least one request is required; the exact number of redraws is left open.
  EXPECT_GE(drawn, 1);
  // The export leaves the grid's type at 2 theta, although its values were entered as d.
  EXPECT_TRUE(item(w, "2 theta", "Data > Set data type to:")->isChecked());
}

TEST_F(WorkbenchWindowTest, ExportToGraphicOpensAClosedGraphWindow) {
  Pattern& p = session.pattern;
  p.allocate(50, true, true, false);
  // The pattern arrays are filled from index 1. The angles run from 20 to 20 + 0.5 * 49 = 44.5, so
  // the simulated peak at 22.2056 falls inside the measured range.
  for (long i = 1; i <= 50; ++i) {
    p.xData[i] = 20 + 0.5 * static_cast<double>(i - 1);
    p.yData[i] = 100;
  }
  p.haveX = p.haveData = true;
  WorkbenchWindow& w = open();
  cell::TextGrid& g = w.workbench().dataGrid;
  g.setText(1, 1, "1");
  g.setText(1, 4, "4");
  g.setText(1, 5, "100");
  item(w, "Export data grid to Graphic")->trigger();
  QApplication::processEvents();
  GraphWindow* graph = nullptr;
  // The test has no handle on the graph window, so it looks through the application's top-level
  // widgets for a visible one.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<GraphWindow*>(top); found && found->isVisible()) graph = found;
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(session.simulatedReady);
  // Unlike the previous test, this one installs no redraw hook, so one that is set here comes from
  // the program itself.
  EXPECT_TRUE(main->windowLink().showAndRefreshGraph);
  // Closed so that no visible graph window is left for a later search through the top-level
  // widgets.
  graph->close();
}

// A double click or F2 opens an editor with the cell's whole text selected: typing replaces it,
// Enter puts it in the grid. Typing on a selected cell still follows the grid's key rules.
// The cell editor the view shows (a closed one may wait for its deletion).
QLineEdit* openEditor(QWidget* view) {
  for (QLineEdit* e : view->findChildren<QLineEdit*>())
    if (e->isVisible()) return e;
  return nullptr;
}

TEST_F(WorkbenchWindowTest, DoubleClickOrF2EditsTheCellWithItsTextSelected) {
  WorkbenchWindow& w = open();
  TextGridView* view = w.dataGridView();
  cell::TextGrid& g = w.workbench().dataGrid;
  g.setText(2, 4, "31.6066");
  QApplication::processEvents();
  const QModelIndex cell = view->model()->index(1, 3);  // row 2, column 4
  // visualRect() gives viewport coordinates, and an item view takes its mouse events through the
  // viewport, so the clicks go there and not to the view.
  const QPoint at = view->visualRect(cell).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  QLineEdit* editor = openEditor(view);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "31.6066");
  EXPECT_EQ(editor->selectedText(), "31.6066");
  // No old text is deleted first. Because the whole of "31.6066" is selected, the typed characters
  // replace it; without the selection they would be added to it.
  QTest::keyClicks(editor, "28.4");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(g.text(2, 4), "28.4");

  // F2 edits the current cell, so the cell is made current again, whatever the Return above did to
  // the position.
  view->setCurrentIndex(cell);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_F2);
  // Looked up anew, because the earlier pointer belongs to an editor that has been closed.
  editor = openEditor(view);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->selectedText(), "28.4");
  QTest::keyClicks(editor, "-1.5e1");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  // The text stays as typed: the exponent form is not rewritten as -15.
  EXPECT_EQ(g.text(2, 4), "-1.5e1");
}

// Cancelled at its first question, "send to data grid" leaves the grid's type as it was.
TEST_F(WorkbenchWindowTest, SendToDataGridCancelledKeepsTheDataType) {
  WorkbenchWindow& w = open();
  // Moves the type away from the default d, so that a cancelled command that still changed it
  // would be noticed.
  item(w, "2 theta", "Data > Set data type to:")->trigger();
  ASSERT_EQ(w.workbench().dataTypeLabel(), "2 theta");
  // Armed before the trigger, because the input dialog holds trigger() until someone closes it.
  testing::whenModalShows([](QWidget* modal) {
    if (auto* box = qobject_cast<QInputDialog*>(modal)) box->reject();
  });
  item(w, "send to data grid")->trigger();
  EXPECT_EQ(w.workbench().dataTypeLabel(), "2 theta");
  EXPECT_TRUE(item(w, "2 theta", "Data > Set data type to:")->isChecked());
}

// Every caption as it is documented, submenus included: a "/" inside a caption stays in it.
TEST_F(WorkbenchWindowTest, EveryMenuCaptionAsDocumented) {
  WorkbenchWindow& w = open();
  QStringList all;
  // Separators are listed as "-", which pins their places as well.
  for (QAction* a : w.menuActions()) all << (a->isSeparator() ? "-" : a->text());
  // The order is depth first: the caption of a menu or submenu is followed by its entries.
  // Trailing and double spaces are part of the captions.
  const QStringList expected = {"File",
                                "&Ignore: none",
                                "Import data (Ascii)",
                                "4 values on line",
                                "5 values in line",
                                "Import calibration data",
                                "-",
                                "Export data grid to Graphic",
                                "Export data grid to ascii file",
                                "Export standard grid to ascii file",
                                "-",
                                "Quit",
                                "Data",
                                "Sort",
                                "Insert Row",
                                "Delete Row",
                                "Delete column",
                                "Add to column",
                                "a constant value",
                                "column ",
                                "1/column ",
                                "to weight: 1",
                                "Multiply column",
                                "with a constant value",
                                "with column",
                                "with 1/column",
                                "Input data in column",
                                "Clear data grid",
                                "Set the number of rows",
                                "Paste DICVOL results in data grid",
                                "-",
                                "Set data type to:",
                                "2 theta",
                                "theta",
                                "d",
                                "energy",
                                "Change Data to:",
                                "2 theta ",
                                "theta ",
                                "d ",
                                "energy dispersive",
                                "Standard",
                                "Change standard data FROM:",
                                "2 theta,  TO",
                                "theta",
                                "d",
                                "theta, TO",
                                "2 theta",
                                "d",
                                "d, TO",
                                "2 theta",
                                "theta",
                                "energy dispersive",
                                "energy dispersive  TO d",
                                "Input std. data in column",
                                "Clear std. grid",
                                "-",
                                "Insert Row",
                                "Delete Row",
                                "Delete Column",
                                "Cell",
                                "Automatic indexing",
                                "Use DICVOL ",
                                "Use ITO ",
                                "Use TREOR90",
                                "Refinement of unit cell parameters",
                                "least squares",
                                "overdetermined system, Newton",
                                "multidimensional search",
                                "least squares, energy dispersive data",
                                "Compute HKL, d / theta",
                                "send to data grid",
                                "send to report pad ",
                                "send to standard grid (theor. values)",
                                "Compute HKL - space group check (MIRLIX)",
                                "Assign hkl's to peaks",
                                "Decimate",
                                "FULLPROF .fou file",
                                "GSAS .rfl file",
                                "SHELX .hkl file"};
  // Compared as one string, so a missing, extra or moved caption fails the check. None of the
  // expected captions contains the "|" used as the joint.
  EXPECT_EQ(all.join("|"), expected.join("|"));
}

// Answers the modal dialogs the next command opens, in order: a message box is closed with OK,
// an input box takes the next text.
void answerModals(std::vector<QString> inputs, QStringList* shown) {
  // Polls every 10 ms and works while a dialog blocks the test, since the dialog's own event loop
  // still runs timers. The timer stops after the last input has been used, so the sequence must
  // hold at least one input box and end with one; a message box after that would stay open. The
  // list behind shown must outlive the timer.
  auto* timer = new QTimer;
  timer->setInterval(10);
  // Shared ownership keeps the answers alive after this function returns, as the timer's lambda
  // uses them later.
  auto left = std::make_shared<std::vector<QString>>(std::move(inputs));
  QObject::connect(timer, &QTimer::timeout, [timer, left, shown] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      *shown << box->text();
      box->button(QMessageBox::Ok)->click();
    } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
      *shown << input->labelText();
      input->setTextValue(left->front());
      left->erase(left->begin());
      input->accept();
      if (left->empty()) {
        timer->stop();
        // Deleted later and not at once, because this code runs inside the timer's own signal.
        timer->deleteLater();
      }
    }
  });
  timer->start();
}

TEST_F(WorkbenchWindowTest, TheGeneratorsCommandsFillTheGrid) {
  // The runs' folders go below the test's own folder.
  const QByteArray oldTmp = qgetenv("TMPDIR");
  // On Unix this is where temporary paths are taken from. The old value was read first so that it
  // can be put back.
  qputenv("TMPDIR", QByteArray::fromStdString(dir.path().string()));
  // Restores the variable when the test body ends, which is before the fixture removes the folder
  // it points to. An empty old value is taken as unset, so the variable is removed then rather
  // than left set to nothing.
  struct Restore {
    QByteArray value;
    ~Restore() { value.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", value); }
  } restore{oldTmp};
  WorkbenchWindow& w = open();
  cell::Workbench& wb = w.workbench();
  cell::selectCellType(wb.panel, cell::CellType::Cubic);
  wb.panel.cellText = {"5.4309", "5.4309", "5.4309", "90", "90", "90"};
  wb.panel.wavelengthText = "1.540562";
  // The panel was written directly, past the widgets, so the window is brought into line before a
  // command runs.
  w.sync();
  QStringList shown;
  // Two answers serve three dialogs: the opening message box takes just OK, and the two input
  // boxes take the texts in this order.
  answerModals({"Fd-3m", "90"}, &shown);
  item(w, "Compute HKL - space group check (MIRLIX)")->trigger();
  EXPECT_EQ(shown, (QStringList{"This routine calculates hkl and 2 theta for a given space group "
                                "(it uses an external program, MIRLIX, made by Ostravel)",
                                "Input the space group symbol (standard settings, put some "
                                "spaces...)",
                                "Input the 2 theta limit "}));
  QAbstractItemModel* grid = w.dataGridView()->model();
  // Joins the first five model columns of a row: h, k, l, the value and the weight. Row and column
  // count from 0 here.
  auto row = [grid](int r) {
    QStringList cells;
    for (int c = 0; c < 5; ++c) cells << grid->index(r, c).data().toString();
    return cells.join(' ');
  };
  // For a cubic cell d = a / sqrt(h² + k² + l²): 5.4309 / sqrt(3) = 3.1355 for 1 1 1 and 5.4309 /
  // sqrt(11) = 1.6375 for 3 1 1. That 3 1 1 is already the third row shows that reflections the
  // space group forbids, such as 2 0 0, are left out.
  EXPECT_EQ(row(0), "1 1 1 3.1355 1");
  EXPECT_EQ(row(2), "3 1 1 1.6375 1");
  const QString pictures = qEnvironmentVariable("DIFRAL_SCREENSHOT_DIR");
  // The folder has to exist, as saving does not create it. The result is not checked, so a failed
  // picture does not fail this test.
  if (!pictures.isEmpty()) w.grab().save(pictures + "/workbench_space_group.png");

  // The silicon lines as 2 theta, then their indices.
  for (long r = 1; r < wb.dataGrid.rows(); ++r)
    for (int c = 1; c <= 5; ++c) wb.dataGrid.setText(r, c, "");
  const char* peaks[] = {"28.443", "47.303", "56.123", "69.131", "76.377"};
  for (long i = 0; i < 5; ++i) wb.dataGrid.setText(i + 1, cell::kColValue, peaks[i]);
  // Says what the numbers mean without converting them: 28.443 is then read as 2 theta and comes
  // back as 1.540562 / (2 sin 14.2215°) = 3.13541.
  cell::setDataType(wb, cell::DataType::TwoTheta);
  w.sync();
  // Emptied so that the count below covers the second command alone: one message box and two input
  // boxes.
  shown.clear();
  answerModals({"F D 3 M", "0.02"}, &shown);
  item(w, "Assign hkl's to peaks")->trigger();
  EXPECT_EQ(shown.size(), 3);
  // Sorted, as d; the sort wrote the empty weights as 0.
  EXPECT_EQ(row(0), "1 1 1 3.13541 0");
  EXPECT_EQ(row(1), "2 2 0 1.92007 0");
  EXPECT_EQ(row(4), "3 3 1 1.2459 0");
  if (!pictures.isEmpty()) w.grab().save(pictures + "/workbench_assign.png");
}

TEST_F(WorkbenchWindowTest, Screenshot) {
  WorkbenchWindow& w = open();
  // Lets pending layout and paint events run before the window is grabbed.
  QApplication::processEvents();
  const QString path = qEnvironmentVariable("DIFRAL_SCREENSHOT_DIR");
  if (path.isEmpty()) GTEST_SKIP() << "set DIFRAL_SCREENSHOT_DIR to keep a picture of the window";
  ASSERT_TRUE(w.grab().save(path + "/workbench.png"));
}

}  // namespace
}  // namespace difral::gui
