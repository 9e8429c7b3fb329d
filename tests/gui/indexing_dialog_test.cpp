/*
 * Checks the setup dialogs for DICVOL, ITO and TREOR90 as opened from the workbench window's menu.
 * The fixture stops the clock, fills the data grid with 24 lines and points DICVOL at a temporary
 * folder; a test then opens a dialog, edits its fields and looks at the written file or the report
 * box. The dialogs and the workbench depend on each other: while at least one is open, Quit is
 * disabled and the workbench refuses to close.
 */
#include "gui/indexing_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "gui/main_window.h"
#include "gui/modal.h"
#include "gui/workbench_window.h"
#include "support/temp_dir.h"
#include "text/clock.h"
#include "text/numbers.h"

namespace difral::gui {
namespace {

// Needs the main window loaded and shown before the workbench is opened from it, and the workbench
// before its grid can be filled.
struct IndexingDialogTest : ::testing::Test {
  IndexingDialogTest() {
    // The run title contains the time, so a fixed clock makes the title and the file's first line
    // comparable.
    text::setNowForTests("2026-12-23 10:00:00");
    session.settingsFile = dir.file("_DflInternalData.txt");
    session.settings.dicvolExeLocation = dir.path().string() + "/";
    main = std::make_unique<MainWindow>(session);
    main->load();
    main->show();
    unitCellCommand(*main);
    wb = &workbenchWindow(*main);
    cell::setDataType(wb->workbench(), cell::DataType::TwoTheta);
    // Grid rows count from 1: row 1 gets 11 degrees and row 24 gets 34. The count of 24 returns in
    // the DICVOL file and in TREOR's number of lines.
    for (long r = 1; r <= 24; ++r)
      wb->workbench().dataGrid.setText(r, cell::kColValue, text::plainNumber(10.0 + r));
  }
  // Closes dialogs a test left open, for instance after a failed assertion, while the main window
  // still exists; then the real clock is restored for later tests.
  ~IndexingDialogTest() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<IndexingDialog*>(w)) w->close();
    text::setNowForTests(std::nullopt);
  }

  QAction* item(const QString& caption) {
    for (QAction* a : wb->menuActions())
      if (a->text() == caption) return a;
    return nullptr;
  }

  // Triggers the menu item, whose title box is answered with "quartz" by a handler queued
  // beforehand, then fetches the dialog for that program. The caption must exist, as the item is
  // used without a null check.
  IndexingDialog* open(const QString& caption, indexing::Program program) {
    testing::whenModalShows([](QWidget* w) {
      if (auto* box = qobject_cast<QInputDialog*>(w)) {
        box->setTextValue("quartz");
        box->accept();
      }
    });
    item(caption)->trigger();
    return openIndexingDialog(*wb, program);
  }

  testing::TempDir dir;
  Session session;
  std::unique_ptr<MainWindow> main;
  WorkbenchWindow* wb = nullptr;
};

TEST_F(IndexingDialogTest, TheIndexingAndDecimateItemsReachTheirCommands) {
  for (const char* caption :
       {"Use DICVOL ", "Use ITO ", "Use TREOR90", "Paste DICVOL results in data grid",
        "FULLPROF .fou file", "GSAS .rfl file", "SHELX .hkl file"}) {
    // Asserted, not just expected: the next line dereferences the item.
    ASSERT_NE(item(caption), nullptr) << caption;
    EXPECT_TRUE(item(caption)->isEnabled()) << caption;
  }
}

TEST_F(IndexingDialogTest, DicvolOpensWithItsDefaultsAndMakesTheFileInItsFolder) {
  IndexingDialog* d = open("Use DICVOL ", indexing::Program::Dicvol);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowTitle(), "Dicvol-Setup");
  EXPECT_EQ(d->folderText(), QString::fromStdString(dir.path().string() + "/"));
  EXPECT_EQ(session.pattern.title, "Difral 2.0 - 2026-12-23 10:00:00 - quartz");
  EXPECT_FALSE(item("Quit")->isEnabled());
  EXPECT_TRUE(d->findChild<QCheckBox*>("test-tetragonal")->isChecked());
  EXPECT_FALSE(d->findChild<QCheckBox*>("test-cubic")->isChecked());
  EXPECT_EQ(d->findChild<QLineEdit*>("a-max")->text(), "20.0");
  EXPECT_EQ(d->findChild<QLineEdit*>("volume-range-max")->text(), "1500.0");
  EXPECT_TRUE(d->findChild<QRadioButton*>("optError0")->isChecked());
  // isVisibleTo asks whether the field would show within the dialog, whatever the state of the
  // dialog itself. The field appears only with the third error option.
  EXPECT_FALSE(d->findChild<QLineEdit*>("eps")->isVisibleTo(d));
  d->findChild<QRadioButton*>("optError2")->click();
  EXPECT_TRUE(d->findChild<QLineEdit*>("eps")->isVisibleTo(d));

  QLineEdit* merit = d->findChild<QLineEdit*>("min-f-merit");
  merit->setText("3");
  // setText does not emit textEdited, which Qt reserves for typing, so the signal is sent by hand
  // to make the dialog notice the value.
  emit merit->textEdited("3");
  QString shown;
  testing::clickMessageButton(QMessageBox::Ok, &shown);
  d->makeFile();
  EXPECT_EQ(shown, "A Datafile for DICVOL has been created; the name of this file is dicv.inp");
  // The merit of 3 is too low and has been raised to 5.0 in the field by the time the file is
  // made.
  EXPECT_EQ(merit->text(), "5.0");
  // 75 characters are exactly the first two lines with their line ends: 43 for the title and 32
  // for the line that starts with the 24 grid values.
  EXPECT_EQ(dir.read("Dicv.inp").substr(0, 75),
            "Difral 2.0 - 2026-12-23 10:00:00 - quartz\r\n24   2   0   1   1   1   1   0\r\n");

  const QString pictures = qEnvironmentVariable("DIFRAL_SCREENSHOT_DIR");
  if (!pictures.isEmpty()) {
    EXPECT_TRUE(d->grab().save(pictures + "/dicvol.png"));
  }
  d->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_TRUE(item("Quit")->isEnabled());
}

TEST_F(IndexingDialogTest, QuitWaitsForTheLastOpenDialog) {
  IndexingDialog* ito = open("Use ITO ", indexing::Program::Ito);
  IndexingDialog* treor = open("Use TREOR90", indexing::Program::Treor);
  ASSERT_NE(ito, nullptr);
  ASSERT_NE(treor, nullptr);
  EXPECT_EQ(ito->windowTitle(), "ITO-Setup");
  EXPECT_EQ(treor->windowTitle(), "Treor 90 - Setup");
  EXPECT_EQ(treor->findChild<QLineEdit*>("use-lines")->text(), "24");
  EXPECT_EQ(treor->findChild<QLineEdit*>("baseLine0_3")->text(), "6");
  // Choosing another base line set refills that set's fields.
  treor->findChild<QRadioButton*>("baseLineSet2_2")->click();
  EXPECT_EQ(treor->findChild<QLineEdit*>("baseLine2_3")->text(), "4");
  const QString pictures = qEnvironmentVariable("DIFRAL_SCREENSHOT_DIR");
  if (!pictures.isEmpty()) {
    EXPECT_TRUE(ito->grab().save(pictures + "/ito.png"));
    EXPECT_TRUE(treor->grab().save(pictures + "/treor.png"));
  }
  // One of two dialogs is gone, yet Quit stays disabled and closing the workbench has no effect
  // until the other is closed too.
  ito->close();
  EXPECT_FALSE(item("Quit")->isEnabled());
  wb->close();
  EXPECT_TRUE(wb->isVisible());
  treor->close();
  EXPECT_TRUE(item("Quit")->isEnabled());
}

}  // namespace
}  // namespace difral::gui
