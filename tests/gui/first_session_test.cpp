// A user's first session, as the manual walks it, through the real windows and their menus:
// the silicon sample read, smoothed, stripped of K-alpha-2 and searched for peaks in the graph
// window; the peaks indexed and the cell refined in the workbench; the space group's reflections
// listed; a DICVOL input file written; the processed pattern kept and saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>
#include <string>

#include "gui/graph_chart.h"
#include "gui/graph_window.h"
#include "gui/indexing_dialog.h"
#include "gui/main_window.h"
#include "gui/modal.h"
#include "gui/workbench_grid.h"
#include "gui/workbench_window.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral::gui {
namespace {

using testing::ModalScript;
using testing::pickFile;
using testing::press;
using testing::typeIn;

QAction* item(const QList<QAction*>& actions, const QString& caption) {
  for (QAction* a : actions)
    if (a->text() == caption) return a;
  ADD_FAILURE() << "no menu item \"" << caption.toStdString() << "\"";
  return nullptr;
}

// Triggers a menu item whose dialogs the script answers; true when every answer was used.
bool choose(QAction* action, const ModalScript& script) {
  if (action) action->trigger();
  QApplication::processEvents();
  return script.finished();
}

// The row of the data grid as the user reads it: H K L value weight.
QString gridRow(WorkbenchWindow& w, int row) {
  QAbstractItemModel* grid = w.dataGridView()->model();
  QStringList cells;
  for (int c = 0; c < 5; ++c) cells << grid->index(row, c).data().toString();
  return cells.join(' ');
}

// Picks an entry of a drop-down list, as a click in its list does.
void pick(QComboBox* box, const QString& entry) {
  const int index = box->findText(entry);
  ASSERT_GE(index, 0) << entry.toStdString();
  box->setCurrentIndex(index);
  emit box->activated(index);
}

void typeInto(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, text);
}

// The value a report line starts with ("  5.43113(0.00017) ..." gives 5.43113).
std::string firstNumberAfter(const std::string& pad, const std::string& line) {
  const std::size_t at = pad.rfind(line);
  if (at == std::string::npos) return {};
  const std::size_t start = pad.find_first_not_of(' ', at + line.size());
  return pad.substr(start, pad.find_first_of("( ", start) - start);
}

TEST(FirstSession, FromTheSiliconPatternToTheRefinedCellAndBack) {
  testing::TempDir dir;
  // The generator's exchange folders go below the test's own folder; the file dialogs move the
  // current folder into it, and it goes back afterwards.
  struct Environment {
    QByteArray tmp = qgetenv("TMPDIR");
    std::filesystem::path folder = std::filesystem::current_path();
    ~Environment() {
      tmp.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmp);
      text::setNowForTests(std::nullopt);
      std::error_code ec;
      std::filesystem::current_path(folder, ec);
    }
  } restore;
  qputenv("TMPDIR", QByteArray::fromStdString(dir.path().string()));
  text::setNowForTests("2026-12-23 10:00:00");
  const QString pictures = qEnvironmentVariable("DIFRAL_SCREENSHOT_DIR");

  Session session;
  session.settingsFile = dir.file("_DflInternalData.txt");
  MainWindow main(session);
  main.load();
  main.show();
  const std::string& pad = main.pad().text();

  // File > Open > X, Y - free ascii, then the sample in the file dialog.
  {
    ModalScript s({pickFile(DIFRAL_SOURCE_DIR "/samples/silicon_xy.txt")});
    EXPECT_TRUE(choose(item(main.menuActions(), "&X, Y - free ascii"), s));
    EXPECT_EQ(s.shown(), QStringList{"Difral 2.0 - Input file"});
  }
  EXPECT_NE(pad.find("The filename is " DIFRAL_SOURCE_DIR "/samples/silicon_xy.txt\r\n"
                     "0 line(s) will be ignored.\r\nThis file has 4001 lines\r\n"
                     "The number of points is 4001\r\n"),
            std::string::npos)
      << pad;
  EXPECT_NE(pad.find("Done...\r\n2026-12-23 10:00:00\r\n"), std::string::npos);
  EXPECT_TRUE(main.padView()->toPlainText().contains("The number of points is 4001\n"));
  ASSERT_EQ(session.pattern.nPoints, 4001);

  // Graphic: the pattern in the graph window, the main window hidden meanwhile.
  item(main.menuActions(), "&Graphic ")->trigger();
  QApplication::processEvents();
  QPointer<GraphWindow> graph;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* g = qobject_cast<GraphWindow*>(top); g && g->isVisible()) graph = g;
  ASSERT_TRUE(graph);
  GraphWindow& g = *graph;
  EXPECT_EQ(g.windowTitle(), "Graph - silicon_xy.txt");
  EXPECT_FALSE(main.isVisible());
  GraphChart& chart = g.chart();
  EXPECT_EQ(chart.graph(0)->data()->size(), 4001);
  // The wheel zooms in, Home shows the whole pattern again.
  chart.replot();
  const QCPRange whole = chart.xAxis->range();
  const QPointF centre = chart.axisRect()->rect().center();
  QWheelEvent wheel(centre, chart.mapToGlobal(centre), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&chart, &wheel);
  EXPECT_LT(chart.xAxis->range().size(), whole.size());
  QTest::keyClick(&chart, Qt::Key_Home);
  EXPECT_NEAR(chart.xAxis->range().lower, whole.lower, 1e-6);
  EXPECT_NEAR(chart.xAxis->range().upper, whole.upper, 1e-6);

  // Savitzky-Golay asks nothing; the smoothed pattern and the difference are drawn.
  {
    ModalScript s({});
    EXPECT_TRUE(choose(item(g.menuActions(), "Savitzky-Golay (parabola)"), s));
    EXPECT_TRUE(s.shown().isEmpty()) << s.shown().join('|').toStdString();
  }
  EXPECT_EQ(chart.shownSeries(), 3);
  QAction* smoothed = item(g.menuActions(), "Smoothed data");
  EXPECT_TRUE(smoothed->isEnabled());
  smoothed->trigger();
  EXPECT_TRUE(smoothed->isChecked());
  EXPECT_FALSE(item(g.menuActions(), "Raw data")->isChecked());

  // Remove K alpha 2: its note the first time, then tube, ratio and shift.
  {
    ModalScript s({press(QMessageBox::Ok), typeIn("Cu"), typeIn("0.5"), typeIn("0")});
    EXPECT_TRUE(choose(item(g.menuActions(), "Remove K alpha 2 "), s));
    ASSERT_EQ(s.shown().size(), 4) << s.shown().join('|').toStdString();
    EXPECT_TRUE(s.shown()[0].startsWith("This procedure uses the Rachinger method"));
    EXPECT_EQ(s.shown().mid(1),
              (QStringList{"Input the tube you used (Cu, Cr, Mo, Fe, Co, Ag )",
                           "Input the Ka2/Ka1 ratio :", "Input a shift constant (0-4):"}));
  }
  QAction* stripped = item(g.menuActions(), "K alpha 2 stripped");
  EXPECT_TRUE(stripped->isEnabled());
  stripped->trigger();
  EXPECT_TRUE(stripped->isChecked());
  EXPECT_FALSE(smoothed->isChecked());

  // Find peaks with the offered height (2 %) and distance (0.2 degrees).
  {
    ModalScript s({press(QMessageBox::Ok), typeIn("2"), typeIn("0.2")});
    EXPECT_TRUE(choose(item(g.menuActions(), "Find peaks"), s));
    ASSERT_EQ(s.shown().size(), 3) << s.shown().join('|').toStdString();
    EXPECT_TRUE(s.shown()[0].startsWith("If you use this function on noisy data"));
  }
  // The six silicon lines below 90 degrees, each at its K-alpha-1 angle (the sample was made
  // with a = 5.43102 A and 1.540562 A).
  const double silicon[] = {28.4413, 47.3009, 56.1201, 69.1270, 76.3728, 88.0260};
  const PeakList& peaks = g.state().peaks;
  ASSERT_EQ(peaks.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(peaks.positions[i], silicon[i], 0.01) << i;
  EXPECT_EQ(chart.markers().size(), 6u);
  QPixmap graphPicture = g.grab();

  // Export peaks to > UnitCell window: the workbench shows them as 2 theta.
  item(g.menuActions(), "UnitCell window (this program)")->trigger();
  QApplication::processEvents();
  WorkbenchWindow& w = workbenchWindow(main);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.workbench().dataTypeLabel(), "2 theta");
  EXPECT_EQ(gridRow(w, 0), "   28.442 6102.97");
  EXPECT_EQ(gridRow(w, 5), "   88.02499 957.62");
  EXPECT_EQ(gridRow(w, 6), "    ");

  // Cubic, a typed near its value, then the peaks' indices from the space group.
  pick(w.findChild<QComboBox*>("CmbCellType"), "Cubic");
  typeInto(w.findChild<QLineEdit*>("txtRefine0"), "5.43");
  EXPECT_EQ(w.findChild<QLineEdit*>("txtRefine2")->text(), "5.43");
  {
    ModalScript s({press(QMessageBox::Ok), typeIn("F D 3 M"), typeIn("0.02")});
    EXPECT_TRUE(choose(item(w.menuActions(), "Assign hkl's to peaks"), s));
    EXPECT_EQ(s.shown().mid(1),
              (QStringList{"Input the space group symbol (standard settings, put some spaces...)",
                           "Input the tolerance in d (Angst.) "}));
  }
  EXPECT_EQ(w.workbench().dataTypeLabel(), "d /A");
  const char* indices[] = {"1 1 1", "2 2 0", "3 1 1", "4 0 0", "3 3 1", "4 2 2"};
  for (int r = 0; r < 6; ++r)
    EXPECT_TRUE(gridRow(w, r).startsWith(indices[r])) << gridRow(w, r).toStdString();

  // a and the zero error refined with copper K-alpha-1.
  QTest::mouseClick(w.findChild<QCheckBox*>("chkRefine0"), Qt::LeftButton);
  QTest::mouseClick(w.findChild<QCheckBox*>("chkRefine7"), Qt::LeftButton);
  pick(w.findChild<QComboBox*>("cmbWave"), "Cu -K alpha 1");
  EXPECT_EQ(w.findChild<QLineEdit*>("txt")->text(), "1.540562");
  {
    ModalScript s({});
    EXPECT_TRUE(choose(item(w.menuActions(), "least squares"), s));
    EXPECT_TRUE(s.shown().isEmpty()) << s.shown().join('|').toStdString();
  }
  EXPECT_NE(pad.find("Constraints applied in refinement :Cubic\r\n"), std::string::npos) << pad;
  const std::string refinedA = firstNumberAfter(pad, "Results :\r\n");
  EXPECT_NEAR(std::stod(refinedA.empty() ? "0" : refinedA), 5.43102, 0.0003) << pad;
  EXPECT_NE(pad.find("zero error (2theta real - 2theta measured) = "), std::string::npos);
  EXPECT_NE(pad.find("  1   1   1  28.44"), std::string::npos);
  EXPECT_NE(pad.find("  4   2   2  88.02"), std::string::npos);

  // The refined a typed into the panel; the reflections of F D 3 M up to 90 degrees.
  typeInto(w.findChild<QLineEdit*>("txtRefine0"), QString::fromStdString(refinedA));
  QPixmap workbenchPicture = w.grab();
  {
    ModalScript s({press(QMessageBox::Ok), typeIn("F D 3 M"), typeIn("90")});
    EXPECT_TRUE(choose(item(w.menuActions(), "Compute HKL - space group check (MIRLIX)"), s));
    EXPECT_EQ(s.shown().mid(1),
              (QStringList{"Input the space group symbol (standard settings, put some spaces...)",
                           "Input the 2 theta limit "}));
  }
  EXPECT_NE(pad.find("unit cell: " + refinedA + "  " + refinedA + "  " + refinedA +
                     "  90  90  90\r\n2 theta limit 90.0\r\n"),
            std::string::npos)
      << pad;
  EXPECT_EQ(gridRow(w, 0), "1 1 1 3.1356 1");
  EXPECT_EQ(gridRow(w, 3), "2 2 2 1.5678 1");
  EXPECT_TRUE(gridRow(w, 6).startsWith("4 2 2 1.108"));
  EXPECT_EQ(gridRow(w, 7), "    ");

  // Use DICVOL: a title for the run, the program's folder typed, Make file.
  {
    ModalScript s({typeIn("silicon")});
    EXPECT_TRUE(choose(item(w.menuActions(), "Use DICVOL "), s));
    EXPECT_EQ(s.shown(), QStringList{"Set a title for this run: "});
  }
  IndexingDialog* dicvol = openIndexingDialog(w, indexing::Program::Dicvol);
  ASSERT_TRUE(dicvol);
  const std::filesystem::path dicvolFolder = dir.file("dicvol");
  std::filesystem::create_directory(dicvolFolder);
  typeInto(dicvol->findChild<QLineEdit*>("txtExeLocation"),
           QString::fromStdString(dicvolFolder.string() + "/"));
  {
    ModalScript s({press(QMessageBox::Ok)});
    QTest::mouseClick(dicvol->findChild<QPushButton*>("cmdMakeFile"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(s.finished());
    EXPECT_EQ(s.shown(), QStringList{"A Datafile for DICVOL has been created; the name of this "
                                     "file is dicv.inp"});
  }
  ASSERT_TRUE(std::filesystem::exists(dicvolFolder / "Dicv.inp"));
  const std::string input = dir.read("dicvol/Dicv.inp");
  EXPECT_EQ(input.rfind("Difral 2.0 - 2026-12-23 10:00:00 - silicon\r\n7   3", 0), 0u) << input;
  EXPECT_NE(input.find("\r\n3.1356\r\n1.9202\r\n"), std::string::npos) << input;
  EXPECT_NE(pad.find("7 lines sent to DICVOL."), std::string::npos);
  QTest::mouseClick(dicvol->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
  EXPECT_TRUE(item(w.menuActions(), "Quit")->isEnabled());

  // File > Close of the graph window: the stripped pattern replaces the one read.
  const double rawSecond = session.pattern.yData[2];
  {
    ModalScript s({press(QMessageBox::Yes)});
    EXPECT_TRUE(choose(item(g.menuActions(), "Close"), s));
    EXPECT_EQ(s.shown(), QStringList{"Replace raw data with: K alpha 2 stripped ?"});
  }
  QApplication::processEvents();
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(!graph || !graph->isVisible());
  ASSERT_EQ(session.pattern.nPoints, 4001);
  EXPECT_LT(session.pattern.yData[2], rawSecond);
  const std::vector<double> kept = session.pattern.yData;

  // File > Save as > X, Y - ascii, then the file read back as it was written.
  const QString saved = QString::fromStdString(dir.file("silicon_processed.txt").string());
  {
    ModalScript s({pickFile(saved)});
    EXPECT_TRUE(choose(item(main.menuActions(), "&X, Y - ascii"), s));
    EXPECT_EQ(s.shown(), QStringList{"Difral 2.0 - Output file"});
  }
  EXPECT_NE(pad.find("X, Y ascii file written; one record per line...\r\n"), std::string::npos);
  {
    ModalScript s({pickFile(saved)});
    EXPECT_TRUE(choose(item(main.menuActions(), "&X, Y - free ascii"), s));
  }
  EXPECT_NE(pad.rfind("The number of points is 4001\r\n"), std::string::npos);
  ASSERT_EQ(session.pattern.nPoints, 4001);
  for (long i = 1; i <= 4001; i += 400) EXPECT_NEAR(session.pattern.yData[i], kept[i], 0.0005) << i;

  if (!pictures.isEmpty()) {
    EXPECT_TRUE(graphPicture.save(pictures + "/first_session_graph.png"));
    EXPECT_TRUE(workbenchPicture.save(pictures + "/first_session_workbench.png"));
  }
}

}  // namespace
}  // namespace difral::gui
