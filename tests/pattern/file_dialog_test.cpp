/*
 * Runs getFileName once for input and once for output, then compares the FileChoice records that
 * the scripted user kept with the expected dialogs. An accepted dialog changes its file name in
 * the session, and a cancelled one leaves the old name.
 */
#include "pattern/file_dialog.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace difral {
namespace {

TEST(FileDialog, InputAndOutputDialogsAsShown) {
  Session session;
  session.inputFileName = "/data/old.txt";
  session.outputFileName = "/data/old-out.txt";
  testing::ScriptedUi ui;
  // The answers are used in order: a path for the input dialog, then nullopt, which cancels the
  // output dialog.
  ui.answerFile("/data/in.dat").answerFile(std::nullopt);
  EXPECT_TRUE(getFileName(FileDialogMode::Input, session, ui));
  EXPECT_FALSE(getFileName(FileDialogMode::Output, session, ui));
  EXPECT_EQ(session.inputFileName, "/data/in.dat");
  EXPECT_EQ(session.outputFileName, "/data/old-out.txt");

  ASSERT_EQ(ui.fileChoices.size(), 2u);
  const FileChoice& in = ui.fileChoices[0];
  EXPECT_EQ(in.title, "Difral 2.0 - Input file");
  EXPECT_EQ(in.mode, FileChoice::Mode::Open);
  EXPECT_EQ(in.initialName, "/data/old.txt");
  // Filters count from 1 here: 4 selects filters[3], "show all".
  EXPECT_EQ(in.selectedFilter, 4);
  ASSERT_EQ(in.filters.size(), 4u);
  EXPECT_EQ(in.filters[2].description, "GSAS lst file (*.lst) ");
  EXPECT_EQ(in.filters[2].pattern, "*.lst");
  EXPECT_EQ(in.filters[3].description, "show all (*.*) ");

  const FileChoice& out = ui.fileChoices[1];
  EXPECT_EQ(out.title, "Difral 2.0 - Output file");
  EXPECT_EQ(out.mode, FileChoice::Mode::Save);
  // The output dialog opens with no name, although the session holds one.
  EXPECT_EQ(out.initialName, "");
  EXPECT_EQ(out.selectedFilter, 3);
  EXPECT_TRUE(out.confirmOverwrite);
  EXPECT_EQ(out.filters.size(), 3u);
}

}  // namespace
}  // namespace difral
