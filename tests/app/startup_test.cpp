/*
 * Loads the main window on a scripted Ui and compares everything it prints, then checks the size
 * given to the report pad. Each load prints the same greeting and hints, followed by one closing
 * line that depends on the settings: a failure message when none can be read, the separator
 * otherwise. The clock is fixed because the greeting holds the current time.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/data_folder.h"
#include "app/settings.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral {
namespace {

// Texts are compared word for word, so a change to any greeting or hint must be made here as well.
// The third entry is the time set by the fixture.
const std::vector<std::string> kGreetingAndHints = {
    "Difral 2.0 loaded.",
    "version E.1999-03-03",
    "2026-12-22 09:35:20",
    "If the origin of your file is from Unix/linux systems or you have received the file by e-mail "
    "as an attachment you may have an extra character for the EOL position.",
    "If you get an error when trying to read a file, check the data file in question with a "
    "standard DOS editor like PFE or Edit. You must not have empty lines in the data file. If this "
    "is the case use the function Tools/Remove strange characters in Difral. ",
    "You may try it before actually reading the data. The use of this function is harmless...",
};

struct StartupTest : ::testing::Test {
  StartupTest() { text::setNowForTests("2026-12-22 09:35:20"); }
  ~StartupTest() override { text::setNowForTests(std::nullopt); }
  testing::TempDir dir;
  testing::ScriptedUi ui;
  Session session;
};

TEST_F(StartupTest, WithoutTheSettingsFileThePadEndsWithTheFailureLine) {
  session.settingsFile = dir.file("_DflInternalData.txt");
  // A value left from earlier work, to show that loading sets it back to 0 even when the settings
  // can't be read.
  session.ignoreLines = 5;
  loadMainWindow(session, ui);
  auto expected = kGreetingAndHints;
  // The message gives the bare file name, not the path in the temporary folder.
  expected.push_back("Error trying to read the file _DflInternalData.txt");
  EXPECT_EQ(ui.lines(), expected);
  EXPECT_EQ(session.ignoreLines, 0);
}

TEST_F(StartupTest, WithTheSettingsFileTheSeparatorEndsTheLoad) {
  session.settingsFile = dir.write("_DflInternalData.txt", "http://w/\r\n/d/\r\n/i/\r\n/t/\r\n");
  loadMainWindow(session, ui);
  auto expected = kGreetingAndHints;
  expected.push_back(std::string(kSeparator));
  EXPECT_EQ(ui.lines(), expected);
  EXPECT_EQ(session.settings.treorExeLocation, "/t/");
}

// The first start of an installed program: the user has no settings yet, the default shipped
// beside the program is read, and no failure is reported.
TEST_F(StartupTest, AFirstStartReadsTheShippedDefaultSettings) {
  // On Linux this link leads to the running test binary, so the search for the data folder starts
  // where the program lies and not in the current directory.
  const auto programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  session.settingsFile = dir.file("_DflInternalData.txt");
  session.defaultSettingsFile = findDataFolder(programFolder) / kSettingsFileName;
  ASSERT_TRUE(std::filesystem::exists(session.defaultSettingsFile));
  loadMainWindow(session, ui);
  auto expected = kGreetingAndHints;
  expected.push_back(std::string(kSeparator));
  EXPECT_EQ(ui.lines(), expected);
  EXPECT_EQ(session.settings.webPageAddress, "README.md");
  EXPECT_EQ(session.settings.dicvolExeLocation, "");
  // Reading the default doesn't copy it: the user's own file still doesn't exist after the load.
  EXPECT_FALSE(std::filesystem::exists(session.settingsFile));
}

TEST(ReportPadPlace, FillsTheWindowLessTheMarginOrFallsBack) {
  // The margins are 100 across and 700 down: 8565 - 100 = 8465 and 6030 - 700 = 5330.
  const Rect normal = reportPadPlace(8565, 6030);
  EXPECT_EQ(normal.width, 8465);
  EXPECT_EQ(normal.height, 5330);
  // The same margins would leave a height of 600 - 700 = -100, so the fallback size of 630 by 500
  // is used.
  const Rect tiny = reportPadPlace(700, 600);
  EXPECT_EQ(tiny.width, 630);
  EXPECT_EQ(tiny.height, 500);
  EXPECT_EQ(tiny.left, 0);
}

}  // namespace
}  // namespace difral
