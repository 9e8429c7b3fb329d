// The workbench's refinement items in the window: enabled with their commands, the
// energy-dispersive one only with the typed radiation, and a refinement's report on the pad.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "cell/refine_search.h"
#include "gui/main_window.h"
#include "gui/workbench_window.h"
#include "support/temp_dir.h"

namespace difral::gui {
namespace {

struct WorkbenchRefineTest : ::testing::Test {
  WorkbenchRefineTest() {
    session.settingsFile = dir.file("_DflInternalData.txt");
    main = std::make_unique<MainWindow>(session);
    main->load();
    main->show();
  }

  // Goes through the menu as a user would and then fetches the workbench window that belongs to
  // this main window.
  WorkbenchWindow& open() {
    for (QAction* a : main->menuActions())
      if (a->text() == "&UnitCell") a->trigger();
    return workbenchWindow(*main);
  }

  // Matches the whole caption, so "least squares" does not find the energy-dispersive item, whose
  // caption begins the same way.
  static QAction* item(WorkbenchWindow& w, const QString& caption) {
    for (QAction* a : w.menuActions())
      if (a->text() == caption) return a;
    return nullptr;
  }

  testing::TempDir dir;
  Session session;
  std::unique_ptr<MainWindow> main;
};

// Silicon lines as h k l 2theta (a = 5.431144 A, 1.5405929 A).
void fillSilicon(cell::Workbench& wb) {
  // The angles follow from the cell by Bragg's law. For 1 1 1: sin(theta) = 1.5405929 * sqrt(3) /
  // (2 * 5.431144) = 0.24566, so theta is 14.2206 and 2theta is 28.4412.
  const char* rows[][4] = {{"1", "1", "1", "28.4411978"}, {"2", "2", "0", "47.3007323"},
                           {"3", "1", "1", "56.1199113"}, {"4", "0", "0", "69.1268266"},
                           {"3", "3", "1", "76.3725994"}, {"4", "2", "2", "88.0257222"}};
  // Grid rows and columns count from 1, so the first index, rows[0][0], goes to cell (1, 1).
  for (long r = 0; r < 6; ++r) {
    for (int c = 0; c < 4; ++c) wb.dataGrid.setText(r + 1, c + 1, rows[r][c]);
    wb.dataGrid.setText(r + 1, cell::kColWeight, "1");
  }
  cell::setDataType(wb, cell::DataType::TwoTheta);
  cell::selectCellType(wb.panel, cell::CellType::Cubic);
  // The start value 5.46 is deliberately off the true 5.431144, so a correct result shows that the
  // refinement moved it.
  wb.panel.cellText = {"5.46", "5.46", "5.46", "90", "90", "90"};
  wb.panel.refine[0] = true;
  wb.panel.wavelengthText = "1.5405929";
}

TEST_F(WorkbenchRefineTest, ItemsRefineTheCellOnThePad) {
  WorkbenchWindow& w = open();
  const char* captions[] = {"least squares", "overdetermined system, Newton",
                            "multidimensional search"};
  for (const char* caption : captions) {
    ASSERT_NE(item(w, caption), nullptr) << caption;
    EXPECT_TRUE(item(w, caption)->isEnabled()) << caption;
  }
  QAction* energy = item(w, "least squares, energy dispersive data");
  ASSERT_NE(energy, nullptr);
  EXPECT_FALSE(energy->isEnabled());
  cell::selectRadiation(w.workbench().panel, cell::kOtherRadiation);
  // The radiation was changed in the workbench's data and not by a click, so the window has to be
  // synced before its items follow.
  w.sync();
  EXPECT_TRUE(energy->isEnabled());

  fillSilicon(w.workbench());
  w.sync();
  item(w, "least squares")->trigger();
  const std::string& pad = main->pad().text();
  // 5.43114 is the cell edge behind the table, rounded to five decimals.
  EXPECT_NE(pad.find("Results :\r\n  5.43114(0.00000)         0.18412  \r\n"), std::string::npos)
      << pad;
  item(w, "overdetermined system, Newton")->trigger();
  EXPECT_NE(main->pad().text().find("Results with minimum  sq. deviation:"), std::string::npos);

  // The search asks first; its box is answered Yes.
  QStringList shown;
  // Set before trigger(), which waits in the box's loop; the timer fires inside that loop and
  // presses Yes.
  QTimer::singleShot(10, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown << box->windowTitle();
      box->button(QMessageBox::Yes)->click();
    }
  });
  item(w, "multidimensional search")->trigger();
  // Also proves that the question came up: without a box the list would be empty.
  EXPECT_EQ(shown, QStringList{"Linear search"});
  EXPECT_NE(main->pad().text().find("The step at the end of refinement was 0.12500 percent"),
            std::string::npos);
  // The workbench remembers that the question was put.
  EXPECT_TRUE(w.workbench().searchAsked);

  const QString pictures = qEnvironmentVariable("DIFRAL_SCREENSHOT_DIR");
  if (!pictures.isEmpty()) main->grab().save(pictures + "/workbench_refinement.png");
}

}  // namespace
}  // namespace difral::gui
