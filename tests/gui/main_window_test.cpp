/*
 * Drives a real main window through its menu actions and checks the pad, the session and the
 * widgets afterwards. A fixture gives every test its own temporary folder, session and window
 * under a frozen clock, so expected texts can hold a full date and time. A command that opens a
 * modal dialog does not return until the dialog is answered, so the tests schedule the answer with
 * a helper from modal.h before they trigger the command. Captions are compared exactly, ampersands
 * and trailing spaces included.
 */
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "gui/modal.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral::gui {
namespace {

struct MainWindowTest : ::testing::Test {
  MainWindowTest() {
    // The clock is frozen before the window exists because the greeting on the pad carries the
    // time.
    text::setNowForTests("2026-12-22 09:35:20");
    // Nothing creates this file, and the greeting test relies on that: it expects the message
    // about a failed read. The temporary folder also keeps the tests away from real settings.
    session.settingsFile = dir.file("_DflInternalData.txt");
    window = std::make_unique<MainWindow>(session);
    window->load();
    window->show();
  }
  // The frozen time is set through a free function and would outlast the fixture, so it is dropped
  // here for the tests that run next.
  ~MainWindowTest() override { text::setNowForTests(std::nullopt); }

  // Returns the first action with this caption in menuActions() order, or nullptr. Some captions
  // occur twice: "&Dbws file" is under both "&Open" and "&Save as", and this finds the one under
  // "&Open". Callers that use the result directly depend on the caption being present.
  QAction* find(const QString& caption) {
    for (QAction* a : window->menuActions())
      if (a->text() == caption) return a;
    return nullptr;
  }

  // Members are destroyed in reverse order, so the window goes first, while the session it works
  // on and the folder still exist. Keep this order.
  testing::TempDir dir;
  Session session;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, CaptionAndGreetingInThePad) {
  EXPECT_EQ(window->windowTitle(), "Difral v2.0");
  const std::string text = window->pad().text();
  // rfind() with position 0 can match only at the very start, so a result of 0 means that the pad
  // begins with this text.
  EXPECT_EQ(text.rfind("Difral 2.0 loaded.\r\nversion E.1999-03-03\r\n2026-12-22 09:35:20\r\n", 0),
            0u);
  EXPECT_NE(
      text.find("You may try it before actually reading the data. The use of this function is "
                "harmless...\r\nError trying to read the file _DflInternalData.txt\r\n"),
      std::string::npos);
  // The pad keeps its lines with CR LF, while the view's plain text has a bare LF, hence the two
  // spellings of the same greeting.
  EXPECT_TRUE(
      window->padView()->toPlainText().startsWith("Difral 2.0 loaded.\nversion E.1999-03-03\n"));
}

TEST_F(MainWindowTest, MenuBarCaptionsInOrder) {
  QStringList bar;
  for (QAction* a : window->menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"&File", "Header", "&Graphic ", "&UnitCell", "&Tools", "&Help"}));

  QStringList all;
  // The list runs depth first: a menu's own action comes before its items, so "&File" is followed
  // by "&Open" and then by the formats inside "&Open". Separators are left out here and checked by
  // position below.
  for (QAction* a : window->menuActions())
    if (!a->isSeparator()) all << a->text();
  const QStringList expected = {"&File",
                                "&Open",
                                "&Dbws file",
                                "Gsas - CW &ESD",
                                "&Gsas - CW STD",
                                "LHPM file",
                                "&Philips PC-UDF",
                                "&Riet7 data file",
                                "Scintag data",
                                "&Siemens, ascii",
                                "Sietronics - CPI",
                                "&Wppf/Profit",
                                "&Line",
                                "the first value, as Y",
                                "the first 2 values, as XY",
                                "the first 3 values, as XYZ",
                                "&Y - free ascii",
                                "&X, Y - free ascii",
                                "X, Y, &Z - free ascii",
                                "X, Y, sigma - xye",
                                "&MXP18, binary",
                                "Philips RD/SD, binary",
                                "Other formats (auto-detect)...",
                                "Recent &files",
                                "(none)",
                                "&Save as",
                                "&Dbws file",
                                "Gsas - CW &ESD",
                                "&Gsas - CW STD",
                                "LHPM file",
                                "&Philips UDF",
                                "&Riet7 file",
                                "Scintag",
                                "&Siemens",
                                "Sietronics - &CPI",
                                "Wppf/Profit &1",
                                "Wppf/Profit &2",
                                "&Y - ascii",
                                "&X, Y - ascii",
                                "X, Y, &Z - ascii",
                                "X, Y, sigma - xye",
                                "a DPLOT file",
                                "&Batch convert...",
                                "Shell to &Notepad",
                                "&Quit",
                                "Header",
                                "I &don't have a header",
                                "&Ignore first: none",
                                "&Graphic ",
                                "&UnitCell",
                                "&Tools",
                                "Read &HSTDMP from GSAS lst file",
                                "Read REFLIST from &GSAS/rfl file ",
                                "&Compute &d/angle",
                                "Remove strange characters",
                                "Truncate data",
                                "&Swap X, Y",
                                "Show &report ",
                                "&Clear report",
                                "&Help",
                                "&About",
                                "&Contents - html file",
                                "Author &WWW page"};
  EXPECT_EQ(all, expected);
  // Separators stand where the menus have them: before "&Line", the binary readers and DPLOT.
  QMenu* open = find("&Open")->menu();
  QStringList openItems;
  // Separators become "-" so that their places can be compared by index. Ten formats come before
  // "&Line", which puts the first "-" at 10 and "&Line" at 11.
  for (QAction* a : open->actions()) openItems << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(openItems.indexOf("-"), openItems.indexOf("&Line") - 1);
  // With a start index lastIndexOf() searches backwards from there, which gives the nearest
  // separator above the binary reader.
  EXPECT_EQ(openItems.lastIndexOf("-", openItems.indexOf("&MXP18, binary")),
            openItems.indexOf("&MXP18, binary") - 1);
  // Without a start index the search begins at the end, so this also shows that no separator
  // follows the auto-detect item.
  EXPECT_EQ(openItems.lastIndexOf("-"), openItems.indexOf("Other formats (auto-detect)...") - 1);
}

TEST_F(MainWindowTest, TheBuiltReadersAndWritersAreEnabled) {
  // These captions each occur once in the menus, so find() cannot return a namesake from another
  // submenu.
  for (const char* caption : {"&X, Y - free ascii", "the first value, as Y", "a DPLOT file",
                              "&Y - ascii", "&Quit", "&Clear report", "Shell to &Notepad",
                              "&About", "&Contents - html file", "Author &WWW page"})
    EXPECT_TRUE(find(caption)->isEnabled()) << caption;
}

TEST_F(MainWindowTest, ShowReportHidesAndShowsThePadWithItsText) {
  QAction* item = find("Show &report ");
  // The checks below depend on this starting state, since trigger() flips a checkable item: the
  // first call hides the pad and the second brings it back.
  ASSERT_TRUE(item->isChecked());
  const QString before = window->padView()->toPlainText();
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(window->padView()->isVisible());
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(window->padView()->isVisible());
  EXPECT_EQ(window->padView()->toPlainText(), before);
}

TEST_F(MainWindowTest, ClearReportLeavesOneLine) {
  find("&Clear report")->trigger();
  EXPECT_EQ(window->pad().text(), "report deleted 2026-12-22 09:35:20\r\n");
  EXPECT_EQ(window->padView()->toPlainText(), "report deleted 2026-12-22 09:35:20\n");
}

TEST_F(MainWindowTest, QuitAndTheCloseBoxAnsweredWithCancelKeepTheProgramRunning) {
  QString text, title;
  // Scheduled first, because trigger() sits in the message box's own loop until a button is
  // pressed.
  testing::clickMessageButton(QMessageBox::Cancel, &text, &title);
  find("&Quit")->trigger();
  EXPECT_EQ(text, "Are you sure you want to quit ? ");
  EXPECT_EQ(title, "Difral 2.0");
  EXPECT_TRUE(window->isVisible());

  // One scheduled answer serves one dialog, so the close box needs its own.
  testing::clickMessageButton(QMessageBox::Cancel);
  // close() returns false when the window refuses the close event, which is how Cancel shows up
  // here.
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, TheHeaderItemsFollowTheirCommands) {
  QAction* noHeader = find("I &don't have a header");
  noHeader->trigger();
  EXPECT_TRUE(noHeader->isChecked());
  EXPECT_TRUE(session.noHeader);
  // The answer is typed as text, as a user would do it, and the command turns "3" into the number
  // 3 in the session.
  testing::whenModalShows([](QWidget* w) {
    auto* box = qobject_cast<QInputDialog*>(w);
    box->setTextValue("3");
    box->accept();
  });
  EXPECT_FALSE(window->statusBar()->isVisible());
  find("&Ignore first: none")->trigger();
  EXPECT_EQ(session.ignoreLines, 3);
  // The item's caption follows the count, so it has to be looked up under its new text. ASSERT
  // stops the test here, as the pointer is used further down.
  QAction* ignore = find("&Ignore the first 3 lines");
  ASSERT_NE(ignore, nullptr);
  // The status bar shows the count while it is not 0.
  EXPECT_TRUE(window->statusBar()->isVisible());
  EXPECT_EQ(window->statusBar()->currentMessage(), "3 line(s) will be ignored.");
  // Going back to 0 must also hide the status bar again, which the last check covers.
  testing::whenModalShows([](QWidget* w) {
    auto* box = qobject_cast<QInputDialog*>(w);
    box->setTextValue("0");
    box->accept();
  });
  ignore->trigger();
  EXPECT_EQ(session.ignoreLines, 0);
  EXPECT_FALSE(window->statusBar()->isVisible());
}

TEST_F(MainWindowTest, ThePadFillsTheWindowWhenResized) {
  window->resize(800, 600);
  // Pending events are handled first so that the layout has taken up the new size before the
  // widths are read.
  QApplication::processEvents();
  EXPECT_GT(window->padView()->width(), 700);
  EXPECT_LE(window->padView()->width(), window->centralWidget()->width());
  // A size with hardly any room for the pad: the height may shrink to 0 but must not turn
  // negative.
  window->resize(60, 40);
  QApplication::processEvents();
  EXPECT_GE(window->padView()->height(), 0);
}

}  // namespace
}  // namespace difral::gui
