// A file dropped on the main window, the recent files of the file menu and the batch dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QUrl>
#include <cstdlib>

#include "gui/batch_dialog.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/modal.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral::gui {
namespace {

// Pictures for the manual when DIFRAL_SCREENSHOT_DIR names a folder.
void picture(QWidget& widget, const char* name) {
  // Does nothing when the variable is unset or empty. Otherwise pending events run first, so that
  // the picture shows the widget fully laid out and painted.
  if (const char* folder = std::getenv("DIFRAL_SCREENSHOT_DIR"); folder && *folder) {
    QApplication::processEvents();
    widget.grab().save(QString(folder) + "/" + name);
  }
}

// A small scan whose numbers agree: from 10.00 to 10.04 in steps of 0.02 makes (10.04 - 10.00) /
// 0.02 + 1 = 3 points, and three counts follow. The tests recognise a loaded pattern by that 3.
const char* kUdf =
    "SampleIdent,Quartz,/\r\nAnode,Cu,/\r\nDataAngleRange,  10.0000,  10.0400,/\r\n"
    "ScanStepSize,   0.020,/\r\nRawScan\r\n  152,  149,  160/\r\n";

struct OpenDetectedTest : ::testing::Test {
  OpenDetectedTest() {
    text::setNowForTests("2026-12-22 09:35:20");
    session.settingsFile = dir.file("_DflInternalData.txt");
    window = std::make_unique<MainWindow>(session);
    // Points the list into the temporary folder, so that every test starts with an empty list and
    // a second window can be given the same file.
    window->setRecentFilesFile(dir.file("recent_files.txt"));
    window->show();
  }
  ~OpenDetectedTest() override { text::setNowForTests(std::nullopt); }

  // Reads the captions from the submenu itself, so the tests see what a user would see. If there
  // is no such submenu the result is an empty list, which differs from the "(none)" entry of an
  // empty menu.
  QStringList recentCaptions() const {
    QStringList captions;
    QMenu* menu = nullptr;
    for (QAction* a : window->menuActions())
      if (a->text() == "Recent &files") menu = a->menu();
    if (menu)
      for (QAction* a : menu->actions()) captions << a->text();
    return captions;
  }

  void drop(const std::filesystem::path& path) { drop(std::vector{path}); }
  void drop(const std::vector<std::filesystem::path>& paths) {
    // The mime data lives on the stack. That is enough because sendEvent() delivers both events
    // before this function returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& path : paths)
      urls << QUrl::fromLocalFile(QString::fromStdString(path.string()));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // Qt offers a drop only to a widget that accepted the drag, so a refused drag ends the helper
    // here, before the drop is sent.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &dropped);
  }

  testing::TempDir dir;
  Session session;
  std::unique_ptr<MainWindow> window;
};

TEST_F(OpenDetectedTest, ADroppedFileIsReadInTheFormatItsContentShows) {
  // The neutral ending .dat gives no hint of the format, so the reader has to be chosen from the
  // content.
  const auto path = dir.write("scan.dat", kUdf);
  drop(path);
  EXPECT_TRUE(session.pattern.haveData);
  EXPECT_EQ(session.pattern.nPoints, 3);
  const std::string pad = window->pad().text();
  EXPECT_NE(pad.find("scan.dat: read as Philips UDF\r\n"), std::string::npos) << pad;
  EXPECT_NE(pad.find("Sample: Quartz\r\n"), std::string::npos) << pad;
  EXPECT_NE(pad.find("Anode: Cu\r\n"), std::string::npos) << pad;
  EXPECT_EQ(recentCaptions(), QStringList{"&1 scan.dat (Philips UDF)"});
  picture(*window, "dropped_file.png");
}

TEST_F(OpenDetectedTest, SeveralDroppedFilesGoToTheBatchDialog) {
  drop({dir.write("a.udf", kUdf), dir.write("b.udf", kUdf)});
  // The dialog is found as a child of the window after drop() has returned, so it did not block
  // the drop.
  BatchDialog* dialog = window->findChild<BatchDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fileList()->count(), 2);
  EXPECT_FALSE(session.pattern.haveData);
  dialog->close();
}

TEST_F(OpenDetectedTest, AnUndecidableFileNamesItsCandidatesAndKeepsThePattern) {
  // Loads three points first, so that the last check can tell a kept pattern from one that was
  // emptied or replaced.
  drop(dir.write("scan.udf", kUdf));
  QString text;
  // Must be scheduled before the second drop, which does not return until its message box is
  // closed.
  testing::clickMessageButton(QMessageBox::Ok, &text);
  drop(dir.write("notes.dat", "some words\nmore words\n"));
  EXPECT_TRUE(text.startsWith("The format of notes.dat cannot be told apart: it may be "))
      << text.toStdString();
  EXPECT_EQ(session.pattern.nPoints, 3);
}

TEST_F(OpenDetectedTest, RecentFilesKeepEightWithTheirFormatsAndForgetAMissingOne) {
  EXPECT_EQ(recentCaptions(), QStringList{"(none)"});
  // Nine files go into eight places with the newest first: s8 ends up at the front, s0 falls out
  // and s1 is the last one left.
  for (int i = 0; i < 9; ++i)
    window->openDropped(dir.write("s" + std::to_string(i) + ".udf", kUdf));
  const QStringList captions = recentCaptions();
  // ASSERT, because front() and back() below need a filled list.
  ASSERT_EQ(captions.size(), 8);
  if (std::getenv("DIFRAL_SCREENSHOT_DIR")) {
    QMenu* file = window->menuActions().front()->menu();
    file->popup(window->mapToGlobal(QPoint(0, 20)));
    for (QAction* a : file->actions())
      if (a->text() == "Recent &files") {
        file->setActiveAction(a);
        a->menu()->popup(window->mapToGlobal(QPoint(file->width(), 60)));
        picture(*a->menu(), "recent_files_menu.png");
        a->menu()->hide();
      }
    picture(*file, "file_menu.png");
    file->hide();
  }
  EXPECT_EQ(captions.front(), "&1 s8.udf (Philips UDF)");
  EXPECT_EQ(captions.back(), "&8 s1.udf (Philips UDF)");
  // Kept in the settings folder: a new window lists them too.
  MainWindow second(session);
  second.setRecentFilesFile(dir.file("recent_files.txt"));
  EXPECT_EQ(second.recentFiles().entries().size(), 8u);

  // Reopening is one click; a file gone is taken out with a message.
  std::filesystem::remove(dir.file("s8.udf"));
  QString text;
  testing::clickMessageButton(QMessageBox::Ok, &text);
  window->reopen(window->recentFiles().entries().front());
  EXPECT_TRUE(text.endsWith("is not there any more; it was taken out of the recent files."));
  // With s8 gone the rest move up, so s7 takes number 1 and seven entries remain.
  EXPECT_EQ(recentCaptions().front(), "&1 s7.udf (Philips UDF)");
  EXPECT_EQ(recentCaptions().size(), 7);
  // Emptied on purpose: the files opened earlier also had three points, so the next check would
  // pass even if reopen() read nothing.
  session.pattern = {};
  window->reopen(window->recentFiles().entries().back());
  EXPECT_EQ(session.pattern.nPoints, 3);
  // Reopening moves an entry to the front: s1 was the last one and is now number 1.
  EXPECT_EQ(recentCaptions().front(), "&1 s1.udf (Philips UDF)");
}

TEST_F(OpenDetectedTest, TheBatchDialogConvertsTheListWithItsProgress) {
  std::filesystem::create_directory(dir.file("out"));
  BatchDialog dialog(*window);
  // Two readable scans, one of them under the ending .txt, and one file of plain words that has to
  // fail without stopping the others.
  dialog.addFiles({QString::fromStdString(dir.write("a.udf", kUdf).string()),
                   QString::fromStdString(dir.write("b.txt", kUdf).string()),
                   QString::fromStdString(dir.write("c.dat", "words\nwords\n").string())});
  dialog.setTarget("siemens");
  dialog.setOutputFolder(QString::fromStdString(dir.file("out").string()));
  dialog.show();
  // The conversion has ended when convert() returns, so the results can be checked at once.
  dialog.convert();
  picture(dialog, "batch_dialog.png");
  EXPECT_TRUE(std::filesystem::exists(dir.file("out/a.uxd")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("out/b.uxd")));
  // The failed file counts as progress too: two converted and one failed make 3.
  EXPECT_EQ(dialog.progressBar()->value(), 3);
  // A row holds tab-separated fields, here ending with the format, the number of points and the
  // result.
  EXPECT_TRUE(dialog.fileList()->item(0)->text().endsWith("\tudf\t3\tok"));
  EXPECT_TRUE(dialog.fileList()->item(2)->text().contains("\tfailed: The format of c.dat"));
  EXPECT_NE(window->pad().text().find("2 converted, 0 skipped, 1 failed\r\n"), std::string::npos);
  // Again: the results stay in the list and the files exist now.
  dialog.convert();
  // The second run finds a.uxd from the first one and reports the file as skipped instead of
  // converting it again.
  EXPECT_TRUE(dialog.fileList()->item(0)->text().endsWith("skipped: exists"));
}

}  // namespace
}  // namespace difral::gui
