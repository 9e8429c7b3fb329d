/*
 * Exercises the commands behind the indexing dialogs: opening and closing, writing input files,
 * choosing program folders and starting a terminal. A fixture supplies a temporary folder, a
 * scripted user interface, a session and a grid of 22 descending 2 theta values. Answers must be
 * queued before the command that asks for them, and a closing check of ui.finished() shows that
 * none was left over. Results are read back from the files on disk, the session settings and the
 * report lines.
 */
#include "indexing/indexing_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/fake_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "text/clock.h"
#include "text/numbers.h"

namespace difral::indexing {
namespace {

struct IndexingCommands : ::testing::Test {
  IndexingCommands() {
    // The run title contains the time, so the clock is pinned to make titles and file contents
    // comparable.
    text::setNowForTests("2026-12-23 10:00:00");
    // The cfg folder does not exist yet; saving the settings has to create it, and one test blocks
    // exactly that.
    session.settingsFile = dir.file("cfg/_DflInternalData.txt");
    wb.panel.wavelengthText = "1.54178";
    cell::setDataType(wb, cell::DataType::TwoTheta);
    // Row 1 gets 58 and row 22 gets 16. The list runs downwards on purpose, so that the sorting
    // done on opening is visible.
    for (long r = 1; r <= 22; ++r)
      wb.dataGrid.setText(r, cell::kColValue,
                          text::plainNumber(60.0 - 2.0 * static_cast<double>(r)));
  }
  // Clears the pinned time, which is shared by the whole process and would otherwise leak into
  // later tests.
  ~IndexingCommands() override { text::setNowForTests(std::nullopt); }

  void open(Program program, std::string title = "quartz") {
    // The dialog asks for the title while it opens, so the answer has to be waiting before
    // openDialog runs.
    ui.answerInput("Set a title for this run: ", title);
    openDialog(program, setup, wb, session, ui);
  }

  testing::TempDir dir;
  testing::ScriptedUi ui;
  Session session;
  cell::Workbench wb;
  IndexingSetup setup;
};

TEST_F(IndexingCommands, OpeningAsksTheTitleSortsAndHoldsQuitUntilTheLastCloses) {
  open(Program::Dicvol, "a long title of more than thirty characters");
  EXPECT_EQ(ui.prompts[0].title, "Difral 2.0");
  EXPECT_EQ(ui.prompts[0].defaultText, "");
  // Only the first 30 characters of the typed title are kept, which cuts "thirty" to "thir".
  EXPECT_EQ(session.pattern.title,
            "Difral 2.0 - 2026-12-23 10:00:00 - a long title of more than thir");
  // The smallest value, 60 - 2 * 22 = 16, has moved from the last row to the first.
  EXPECT_EQ(wb.dataGrid.text(1, cell::kColValue), "16");
  EXPECT_FALSE(wb.quitEnabled);
  open(Program::Treor);
  // Opening TREOR fits its fields to the grid: all 22 lines are used and IQ is three less, 19.
  EXPECT_EQ(setup.treor.useLines, "22");
  EXPECT_EQ(setup.treor.iq, "19");
  // The TREOR dialog is still open, so quitting stays disabled; closing one of two must not
  // release it.
  closeDialog(Program::Dicvol, setup, wb);
  EXPECT_FALSE(wb.quitEnabled);
  closeDialog(Program::Treor, setup, wb);
  EXPECT_TRUE(wb.quitEnabled);
  // Closing puts the field back to its default of 19, so a later opening does not start from the
  // old grid's 22.
  EXPECT_EQ(setup.treor.useLines, "19");
  EXPECT_TRUE(ui.finished());
}

TEST_F(IndexingCommands, MakeFileWritesIntoTheFolderAndReportsThePath) {
  open(Program::Dicvol);
  const std::string folder = dir.path().string();  // typed without its trailing separator
  ui.answerMessage("A Datafile for DICVOL has been created; the name of this file is dicv.inp",
                   Answer::Ok);
  EXPECT_TRUE(makeFile(Program::Dicvol, setup, folder, wb, session, ui));
  const std::string bytes = dir.read("Dicv.inp");
  // 75 bytes cover the 41 characters of the title and the 30 of the control line, each with its
  // two-byte line end.
  EXPECT_EQ(bytes.substr(0, 75),
            "Difral 2.0 - 2026-12-23 10:00:00 - quartz\r\n22   2   0   1   1   1   1   0\r\n");
  EXPECT_EQ(ui.lines().back(), "22 lines sent to DICVOL.");
  EXPECT_EQ(ui.lines()[ui.lines().size() - 2], "Written: " + (dir.path() / "Dicv.inp").string());
  // Equal counts mean that the busy state was left as often as it was entered.
  EXPECT_EQ(ui.busyOn, ui.busyOff);

  const std::string missing = (dir.path() / "nowhere").string() + "/";
  ui.answerMessage("The folder " + missing + " does not exist.", Answer::Ok);
  EXPECT_FALSE(makeFile(Program::Ito, setup, missing, wb, session, ui));
  ui.answerMessage("Input the correct location of the Ito program, then try again.", Answer::Ok);
  EXPECT_FALSE(makeFile(Program::Treor, setup, "/x", wb, session, ui));
  EXPECT_TRUE(ui.finished());
}

TEST_F(IndexingCommands, AReadOnlyFolderIsReportedWithItsPathAndTheOldFileStays) {
  // Root is not bound by permission bits, so the write would succeed and the test would fail for
  // no good reason.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  open(Program::Treor);
  const auto folder = dir.file("ro");
  std::filesystem::create_directory(folder);
  dir.write("ro/TREOR90.inp", "old");
  // Read and execute stay so that the folder can still be entered; only creating entries in it is
  // denied. The old file itself remains writable, so overwriting it in place would have worked.
  // The refusal therefore shows that a new file is created first, which is what protects the old
  // contents.
  std::filesystem::permissions(
      folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ui.answerMessage("The file " + (folder / "TREOR90.inp").string() +
                       " cannot be written (cannot create a file in " + folder.string() + ").",
                   Answer::Ok);
  EXPECT_FALSE(makeFile(Program::Treor, setup, folder.string(), wb, session, ui));
  // Write permission has to return before the temporary folder is cleaned up, since entries cannot
  // be removed from a read-only folder.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(dir.read("ro/TREOR90.inp"), "old");
  EXPECT_TRUE(ui.finished());
}

TEST_F(IndexingCommands, BrowseKeepsTheFolderOfThePickedFileInTheSettings) {
  std::filesystem::create_directories(dir.file("ito"));
  const auto picked = dir.write("ito/ito.exe", "");
  ui.answerFile(picked);
  const auto folder = browseFolder(Program::Ito, session, ui);
  ASSERT_TRUE(folder);
  // The folder is returned and stored with a trailing separator.
  EXPECT_EQ(*folder, dir.file("ito").string() + "/");
  EXPECT_EQ(session.settings.itoExeLocation, *folder);
  // The settings file holds one folder per line, with an empty line for a program that has none;
  // ITO's is the third of four.
  EXPECT_EQ(dir.read("cfg/_DflInternalData.txt"), "\r\n\r\n" + *folder + "\r\n\r\n");
  // No file stands for a cancelled dialog, which yields no folder.
  ui.answerFile(std::nullopt);
  EXPECT_FALSE(browseFolder(Program::Dicvol, session, ui));
  EXPECT_TRUE(ui.finished());
}

TEST_F(IndexingCommands, AFolderNameWithALineBreakIsRefused) {
  // The settings file is read by line, so a folder name with a line break would spill into the
  // next program's entry. It is refused before the session or the disk is touched.
  std::filesystem::create_directories(dir.file("two\nlines"));
  ui.answerFile(dir.write("two\nlines/dicvol.exe", ""));
  EXPECT_FALSE(browseFolder(Program::Dicvol, session, ui));
  EXPECT_EQ(session.settings.dicvolExeLocation, "");
  EXPECT_FALSE(std::filesystem::exists(session.settingsFile));
  EXPECT_EQ(ui.reportText().rfind("A folder whose name holds a line break cannot be kept: ", 0),
            0u);
}

TEST_F(IndexingCommands, AFailedSaveKeepsTheFolderForTheRunAndSaysSo) {
  // A plain file named cfg occupies the place of the settings folder, so that folder cannot be
  // created and the save fails.
  dir.write("cfg", "a file where the settings folder should be");
  const auto picked = dir.write("treor.exe", "");
  ui.answerFile(picked);
  const auto folder = browseFolder(Program::Treor, session, ui);
  // The failed save does not discard the choice: the folder is returned and used in the session,
  // and the report says that it will not last.
  ASSERT_TRUE(folder);
  EXPECT_EQ(session.settings.treorExeLocation, *folder);
  ASSERT_FALSE(ui.lines().empty());
  EXPECT_EQ(ui.lines().back().rfind("The folder " + *folder + " is kept for this run only: ", 0),
            0u);
}

TEST_F(IndexingCommands, WriteAllThreeSendsOneListToTheThreeFolders) {
  for (const char* name : {"d", "i", "t"}) std::filesystem::create_directory(dir.file(name));
  open(Program::Ito);
  // The TREOR folder is missing on purpose. Its failure becomes a report line, and the other two
  // files are still written.
  writeAllThree(setup,
                {dir.file("d").string(), dir.file("i").string(), dir.file("nowhere").string()}, wb,
                session, ui);
  EXPECT_TRUE(std::filesystem::exists(dir.file("d/Dicv.inp")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("i/ito.inp")));
  const auto lines = ui.lines();
  EXPECT_EQ(lines[lines.size() - 2], "TREOR90 input not written: The folder " +
                                         dir.file("nowhere").string() + " does not exist.");
  EXPECT_EQ(lines.back(), "2 of 3 input files written.");
  writeAllThree(setup, {dir.file("d").string(), dir.file("i").string(), dir.file("t").string()}, wb,
                session, ui);
  // Only the ITO dialog was opened, yet TREOR's numbers follow the 22 grid lines instead of its
  // defaults of 19 and 16.
  EXPECT_NE(dir.read("t/TREOR90.inp").find("USE=22, \r\nIQ=19, "), std::string::npos);
}

TEST_F(IndexingCommands, GoToDosOpensATerminalInTheFolderWithoutAShell) {
  testing::FakeShell shell;
  ui.useShell(shell);
  // The fake shell records the request and starts nothing, so the path only has to be
  // recognisable.
  goToDos(dir.path().string(), "/bin/true", ui);
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0].program, "/bin/true");
  // The folder travels as the working folder and not as an argument, so its name never needs
  // quoting for a command line.
  EXPECT_EQ(shell.started[0].workingFolder, dir.path());
  EXPECT_TRUE(shell.started[0].arguments.empty());
  goToDos(dir.file("nowhere").string(), "/bin/true", ui);
  EXPECT_EQ(ui.lines().back(), "The folder " + dir.file("nowhere").string() + " does not exist.");
  shell.startSucceeds = false;
  goToDos(dir.path().string(), "/bin/true", ui);
  EXPECT_EQ(ui.lines().back(), "The terminal /bin/true could not be started.");
  // The missing folder was caught before the shell was asked, while the failed start was still
  // recorded: two requests from three calls.
  EXPECT_EQ(shell.started.size(), 2u);
}

}  // namespace
}  // namespace difral::indexing
