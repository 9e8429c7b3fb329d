/*
 * Checks the commands that change a loaded pattern, swapping X and Y and truncating, and the one
 * that cleans a text file. The user's part is scripted in ui beforehand: message answers, typed
 * inputs and chosen files. A command is then judged by the pattern, the files and the exact
 * report, and ui.finished() shows whether the script was used up.
 */
#include "pattern/pattern_tools.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral {
namespace {

constexpr const char* kNow = "2026-12-22 09:35:20";
constexpr std::string_view kSep = "-------------------------------------------------";
constexpr const char* kTruncateWarning =
    "This function truncate the data (you don't normally need this..). The data in memory will "
    "be irreversibly lost. Continue ?";

struct PatternTools : ::testing::Test {
  // Reports can end with the current time, so the clock is fixed for each test; the destructor
  // frees it again, or later tests would inherit the fixed time.
  PatternTools() { text::setNowForTests(kNow); }
  ~PatternTools() override { text::setNowForTests(std::nullopt); }

  // 10 to 90 degrees by 0.02, known by its range only.
  void loadRange() {
    Pattern& p = session.pattern;
    p.allocate(4001, false, true, true);
    for (long i = 1; i <= 4001; ++i) {
      // Each value tells its original index, so a test can see which points were kept: intensity i
      // goes with deviation 1000 + i and the angle 10 + 0.02 * (i - 1).
      p.yData[i] = static_cast<double>(i);
      p.zData[i] = 1000.0 + static_cast<double>(i);
    }
    p.xStart = 10;
    p.xStep = 0.02;
    p.xEnd = 90;
    p.haveRange = p.haveData = p.haveZ = true;
  }

  testing::TempDir dir;
  testing::ScriptedUi ui;
  Session session;
};

// A pattern with intensities only has nothing to swap with until start and step are typed in. From
// 10 and 1 come the angles 10, 11, 12, which become Y. The new X values are old intensities, so
// the pattern is no longer described by a range.
TEST_F(PatternTools, SwapOnAYOnlyPatternAsksForTheRangeFirst) {
  Pattern& p = session.pattern;
  p.allocate(3, false, true, false);
  p.yData = {0, 5, 6, 7};
  p.haveData = true;
  ui.answerMessage(
        "I don't have the x data range. You have to enter the start 2 theta value and step.",
        Answer::Ok)
      .answerInput("Enter initial 2 theta", "10")
      .answerInput("Enter step 2 theta", "1");
  swapXYCommand(session, ui);
  EXPECT_EQ(p.xData, (std::vector<double>{0, 5, 6, 7}));
  EXPECT_EQ(p.yData, (std::vector<double>{0, 10, 11, 12}));
  EXPECT_TRUE(p.haveX && p.haveData && !p.haveRange);
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{
                            std::string(kSep),
                            "Swap X, Y data. This is a strange option for X ray diffraction data. ",
                            "I don't have the X data range.", "Done...", kNow}));
  EXPECT_TRUE(ui.finished());
}

// Both bounds are kept: (30 - 20) / 0.02 + 1 = 501 points. The first is old point 501, since 10 +
// 0.02 * 500 = 20, and its deviation 1501 moves with it. X is computed from the range first.
TEST_F(PatternTools, TruncateKeepsThePointsBetweenTheBoundsWithTheirDeviations) {
  loadRange();
  ui.answerMessage(kTruncateWarning, Answer::Ok)
      .answerInput("Input initial 2theta you want to keep", "20")
      .answerInput("Input final 2theta you want to keep", "30");
  truncateCommand(session, ui);
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 501);
  EXPECT_DOUBLE_EQ(p.xData[1], 20);
  EXPECT_DOUBLE_EQ(p.xData[501], 30);
  EXPECT_EQ(p.yData[1], 501);
  EXPECT_EQ(p.zData[1], 1501);
  EXPECT_EQ(p.xStart, 20);
  EXPECT_EQ(p.xEnd, 30);
  EXPECT_EQ(p.xStep, 0.02);
  EXPECT_EQ(ui.prompts.at(0).defaultText, "10");
  EXPECT_EQ(ui.prompts.at(1).defaultText, "90");
  // The loss cannot be undone, so Cancel is the default answer.
  EXPECT_EQ(ui.messages.at(0).defaultAnswer, Answer::Cancel);
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{"Computing X values...", std::string(kSep),
                                                  "Data truncated; kept only between 20 and 30",
                                                  std::string(kSep)}));
}

TEST_F(PatternTools, TruncateClampsToTheDataAndStopsOnReversedBoundsOrCancel) {
  loadRange();
  ui.answerMessage(kTruncateWarning, Answer::Ok)
      .answerInput("Input initial 2theta you want to keep", "5")
      .answerInput("Input final 2theta you want to keep", "10.05");
  truncateCommand(session, ui);
  // A start of 5 is raised to the first angle, 10. The end of 10.05 lies between two points, so
  // 10, 10.02 and 10.04 remain, while the report names the bound as typed.
  EXPECT_EQ(session.pattern.nPoints, 3);
  EXPECT_EQ(ui.lines().at(2), "Data truncated; kept only between 10 and 10.05");

  // This time the angles are known point by point, without a range.
  loadRange();
  session.pattern.haveRange = false;
  session.pattern.haveX = true;
  // 4002 elements for 4001 points, as element 0 is unused.
  session.pattern.xData.assign(4002, 0.0);
  for (long i = 1; i <= 4001; ++i) session.pattern.xData[i] = 10 + 0.02 * (i - 1);
  ui.clearReport();
  ui.answerMessage(kTruncateWarning, Answer::Ok)
      .answerInput("Input initial 2theta you want to keep", "30")
      .answerInput("Input final 2theta you want to keep", "20");
  truncateCommand(session, ui);
  ui.answerMessage(kTruncateWarning, Answer::Cancel);
  truncateCommand(session, ui);
  // Reversed bounds and a cancelled warning both stop without removing a point or reporting
  // anything.
  EXPECT_EQ(session.pattern.nPoints, 4001);
  // The range is marked as known before the warning, so it stays marked after a stop.
  EXPECT_TRUE(session.pattern.haveRange);
  EXPECT_TRUE(ui.lines().empty());
  EXPECT_TRUE(ui.finished());
}

TEST_F(PatternTools, TruncateWithoutAPatternShowsOnlyTheNoDataMessage) {
  ui.answerMessage("I don't have any data. Read a data file and then try again.", Answer::Ok);
  truncateCommand(session, ui);
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{"I don't have any data..."}));
  EXPECT_TRUE(ui.finished());
}

// A lone CR, a lone LF and CR LF all end a line, empty lines are dropped, and a last line without
// an end gets one. Tabs, control characters and bytes above 127 become one blank each. The literal
// with \xe9 is split because the d after it would otherwise be read as a further hex digit.
TEST_F(PatternTools, CleaningMakesOddCharactersBlanksAndEveryLineEndCrLf) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"10 100\n10.02 120\n", "10 100\r\n10.02 120\r\n"},
      {"a\tb\r\rc\xe9"
       "d\r\n\r\n",
       "a b\r\nc d\r\n"},
      {"x\x1a\x7f", "x  \r\n"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanText(c.in), c.out) << c.in;
}

TEST_F(PatternTools, RemoveStrangeCharactersCopiesTheChosenFile) {
  const auto in = dir.write("unix.txt", "1\t2\n\n3 4\n");
  ui.answerFile(in).answerFile(dir.file("clean.txt"));
  session.pattern.title = "old";
  removeStrangeCharactersCommand(session, ui);
  EXPECT_EQ(dir.read("clean.txt"), "1 2\r\n3 4\r\n");
  EXPECT_EQ(dir.read("unix.txt"), "1\t2\n\n3 4\n");
  // The command also empties the title of the pattern in memory.
  EXPECT_EQ(session.pattern.title, "");
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{
                "Trying to remove strange characters..(other than standard DOS eol).",
                "This is useful only for some Unix files.", "This may be long. Please wait.",
                in.string() + " open; this file will be preserved as it is. Choose the outputfile.",
                dir.file("clean.txt").string() + " open.", "This new file has 2 line(s).",
                "All characters within the extended ascii code (and those with code smaller than "
                "32) were replaced by space."}));
  EXPECT_FALSE(ui.busy);
  // A cancelled output dialog stops with the busy pointer off.
  ui.answerFile(in).answerFile(std::nullopt);
  // The input is chosen and the output refused, so the command ends halfway; it has to leave the
  // output name empty.
  removeStrangeCharactersCommand(session, ui);
  EXPECT_EQ(session.outputFileName, "");
  EXPECT_FALSE(ui.busy);
}

}  // namespace
}  // namespace difral
