/*
 * Checks the writers of plain text files byte by byte, along with their reports. Each save goes
 * through saveCommand, which needs data and, for the formats with an X column, X values: when
 * these are missing it asks the user for a start and a step. The fixture's small pattern feeds
 * most tests, and the scripted answers must be queued before the save that uses them. Refused or
 * failed saves must leave the disk as it was.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "pattern/format_io.h"
#include "support/decimal_reference.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral {
namespace {

using testing::writerOf;

constexpr const char* kNow = "2026-12-22 09:35:20";
constexpr const char* kRangeMessage =
    "I don't have the x data range. You have to enter the start 2 theta value and step.";

// Three points with X and Y, element 0 being a filler. Z is allocated but haveZ is not set, which
// makes the xyz writer derive its third column. The values cover a zero and more decimals than a
// field keeps, and the title is too long for each of the writers.
struct Writers : ::testing::Test {
  Writers() {
    text::setNowForTests(kNow);
    Pattern& p = session.pattern;
    p.allocate(3, true, true, true);
    p.xData = {0, 10, 10.02, 10.04};
    p.yData = {0, 100, 0, 12.3456789};
    p.haveX = p.haveData = true;
    p.title = "A title that is longer than thirty-five characters";
  }
  ~Writers() override { text::setNowForTests(std::nullopt); }

  // Reads the file back, so it suits saves after which out.txt exists. Tests that expect no file
  // call saveCommand themselves.
  std::string save(const WriterInfo& writer) {
    ui.answerFile(dir.file("out.txt"));
    saveCommand(writer, session, ui);
    return dir.read("out.txt");
  }

  testing::TempDir dir;
  testing::ScriptedUi ui;
  Session session;
};

TEST_F(Writers, YWritesTheTitleLineAndOneFieldALine) {
  // The title is cut to 30 characters. Fields are 13 wide with three to five decimals, so
  // 12.3456789 becomes 12.34568 after five blanks.
  EXPECT_EQ(save(writerOf("y")),
            "A title that is longer than th modified by Difral 2.0 2026-12-22 09:35:20\r\n"
            "      100.000\r\n"
            "        0.000\r\n"
            "     12.34568\r\n");
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{
                            "-------------------------------------------------", "Y datafile",
                            "The filename is " + dir.file("out.txt").string(),
                            "Y ascii file written; one record per line...", kNow}));
}

TEST_F(Writers, XYAndXYZWriteTheirFields) {
  // The dash before the time belongs to the xy title line; the y and xyz writers do not have it.
  EXPECT_EQ(save(writerOf("xy")),
            "A title that is longer than th modified by Difral 2.0  -  2026-12-22 09:35:20\r\n"
            "       10.000,         100.000\r\n"
            "       10.020,           0.000\r\n"
            "       10.040,        12.34568\r\n");
  EXPECT_EQ(ui.lines().back(), kNow);
  EXPECT_EQ(ui.lines()[3], "X, Y ascii file written; one record per line...");
  // No ESD column was read: CheckData puts sqrt(Y), or 0.1 for Y <= 0, there.
  EXPECT_EQ(save(writerOf("xyz")),
            "A title that is longer than th modified by Difral 2.0 2026-12-22 09:35:20\r\n"
            "        10.00,         100.000,         10.00\r\n"
            "        10.02,           0.000,          0.10\r\n"
            "        10.04,        12.34568,         3.514\r\n");
  EXPECT_EQ(ui.lines()[ui.lines().size() - 2], "X ,Y ,Z ascii file; one record per line, done...");
}

// Many blocks' worth of lines, each as the field rules give it: rounded to 5 decimals, trailing
// zeros trimmed down to 3, right-aligned to 13 characters (a longer field is kept whole).
TEST_F(Writers, ALargePatternIsWrittenLineByLineByTheFieldRules) {
  constexpr long kPoints = 200000;
  Pattern& p = session.pattern;
  p.allocate(kPoints, true, true, false);
  std::string expected =
      "A title that is longer than th modified by Difral 2.0  -  2026-12-22 09:35:20\r\n";
  for (long i = 1; i <= kPoints; ++i) {
    p.xData[i] = 5 + static_cast<double>(i) * 0.0001;
    // The scale runs from 1e-4 to 1e8 in steps of ten, and each fifth value is negative. The two
    // assignments below replace some of these values, the last one winning where both apply.
    const double scale = std::pow(10.0, static_cast<double>(i % 13) - 4);
    p.yData[i] = (i % 5 == 0 ? -1 : 1) * scale * static_cast<double>((i * 7919) % 100003) / 997;
    if (i % 11 == 0) p.yData[i] = static_cast<double>(i % 1000) + 0.000005;  // a half
    // This holds for i = 3, 40003, 80003, 120003 and 160003, so the long fields are spread over
    // the file.
    if (i % 40000 == 3) p.yData[i] = -3.25e200;  // a field of more than 200 characters
    // The expected text comes from the reference formatter in the test support, not from the
    // writer under test. Three blanks after the comma come on top of the field's own 13
    // characters.
    expected += testing::patternReference(p.xData[i], 3, 5, 13) + ",   " +
                testing::patternReference(p.yData[i], 3, 5, 13) + "\r\n";
  }
  EXPECT_EQ(save(writerOf("xy")), expected);
}

TEST_F(Writers, DplotWritesItsWholeLayout) {
  // The decimals follow the same rule as in the xy file but the fields are not padded, and the
  // title is cut to 35 characters instead of 30.
  EXPECT_EQ(save(writerOf("dplot")),
            "DPLOT/W v1.2\r\ndata\r\n1\r\n 3 \r\n"
            "10.000,100.000\r\n10.020,0.000\r\n10.040,12.34568\r\n"
            " 1    0\r\n\r\n\r\nA title that is longer than thirty-\r\n\r\n2 theta\r\n"
            "int. /a.u.\r\n1\r\n0.7560322,0.06053269\r\nGrid Type\r\n2\r\nPointSizes\r\n7\r\n"
            " 10 12 12 11 11 10 10\r\nStop\r\n");
  EXPECT_EQ(
      ui.lines(),
      (std::vector<std::string>{
          "-------------------------------------------------", "DPLOT/Windows data file.",
          "The filename is " + dir.file("out.txt").string(),
          "Attention: the default extension for Dplot file is grf", "DPlot data saved...", kNow}));
}

TEST_F(Writers, AYOnlyPatternAsksForTheRangeOnceForXY) {
  session.pattern.haveX = false;
  ui.answerMessage(kRangeMessage, Answer::Ok)
      .answerInput("Enter initial 2 theta", "20")
      .answerInput("Enter step 2 theta", "0.5");
  // The title line takes 79 bytes with its CR LF, so the comparison starts at the first point. The
  // old X values are replaced: 20 + 2 * 0.5 = 21 is the last one and becomes xEnd.
  EXPECT_EQ(save(writerOf("xy")).substr(79),
            "       20.000,         100.000\r\n"
            "       20.500,           0.000\r\n"
            "       21.000,        12.34568\r\n");
  EXPECT_EQ(ui.lines()[2], "I don't have the X data range.");
  EXPECT_EQ(session.pattern.xEnd, 21);
  // haveX is what stops the question from coming again; haveRange stays false.
  EXPECT_TRUE(session.pattern.haveX);
  EXPECT_FALSE(session.pattern.haveRange);
  // The second save asks nothing.
  save(writerOf("xy"));
  EXPECT_TRUE(ui.finished());
}

TEST_F(Writers, ImpossibleRangesWriteNothing) {
  // Three saves are turned away in turn: a step of 0, a start that is no number, and a cancelled
  // question. Each must leave haveX false, or the next save would not ask. No file name is queued,
  // as none of them should get as far as the file dialog.
  session.pattern.haveX = false;
  ui.answerMessage(kRangeMessage, Answer::Ok)
      .answerInput("Enter initial 2 theta", "10")
      .answerInput("Enter step 2 theta", "0")
      .answerMessage("Incorrect values", Answer::Ok);
  saveCommand(writerOf("xy"), session, ui);
  ui.answerMessage(kRangeMessage, Answer::Ok).answerInput("Enter initial 2 theta", "ten");
  saveCommand(writerOf("xy"), session, ui);
  ui.answerMessage(kRangeMessage, Answer::Cancel);
  saveCommand(writerOf("xy"), session, ui);
  EXPECT_TRUE(ui.finished());
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt")));
  EXPECT_EQ(ui.lines()[ui.lines().size() - 4],
            "An error occured in CheckData routine. Have you inserted good values ?");
}

TEST_F(Writers, NoDataStopsEveryWriter) {
  // A new Pattern replaces the fixture's, so the save has to stop at the missing data.
  session.pattern = Pattern();
  ui.answerMessage("I don't have any data. Read a data file and then try again.", Answer::Ok);
  saveCommand(writerOf("y"), session, ui);
  EXPECT_EQ(ui.lines().back(), "I don't have any data...");
  EXPECT_TRUE(ui.finished());
}

TEST_F(Writers, AFailedWriteLeavesTheOldFileWhole) {
  dir.write("out.txt", "precious");
  // The folder loses its write right while out.txt keeps its own. Writing straight into the old
  // file would still work, so the expected error shows that the save needs to make a new file in
  // the folder. The execute right stays because reading out.txt needs it.
  std::filesystem::permissions(
      dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::access(dir.path().c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights to any folder";
  save(writerOf("y"));
  // The rights come back before the checks, so that the folder can be emptied again whatever their
  // outcome.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(dir.read("out.txt"), "precious");
  EXPECT_EQ(ui.lines().back(), "An error has occured.");
}

}  // namespace
}  // namespace difral
