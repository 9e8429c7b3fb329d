/*
 * Checks the readers of plain number files by opening bytes through the menu command and comparing
 * the session's pattern and the report. The free readers take numbers one after another across
 * line ends, while the line readers take the first one, two or three of each line. A read that
 * fails leaves the loaded pattern in the session. Point data counts from 1, so element 0 of each
 * expected array is a filler 0.
 */
#include <gtest/gtest.h>

#include "pattern/format_io.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral {
namespace {

using testing::readerOf;

constexpr const char* kNow = "2026-12-22 09:35:20";

// Each test gets its own folder, user and session. The clock is held at kNow because successful
// reads end their report with the time, and the destructor lets it go so that later tests see the
// real one.
struct FreeAscii : ::testing::Test {
  FreeAscii() { text::setNowForTests(kNow); }
  ~FreeAscii() override { text::setNowForTests(std::nullopt); }

  // Opens `bytes` with the reader through its menu command.
  void open(const ReaderInfo& reader, std::string_view bytes) {
    const auto path = dir.write("in.txt", bytes);
    // The answer must be queued before openCommand runs, since the command asks for the file name.
    ui.answerFile(path);
    openCommand(reader, session, ui);
  }
  std::string inPath() const { return dir.file("in.txt").string(); }

  testing::TempDir dir;
  testing::ScriptedUi ui;
  Session session;
};

TEST_F(FreeAscii, FreeYReadsEveryNumberWhateverTheLines) {
  // Five numbers on two lines give five points, and the blank lines at the end add none.
  open(readerOf("free-y"), "1 2 3\r\n4 5\n\n\n");
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 5);
  EXPECT_EQ(p.yData, (std::vector<double>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(p.haveData);
  EXPECT_FALSE(p.haveX);
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{
                            "-------------------------------------------------",
                            "Y data file, ascii", "The filename is " + inPath(),
                            "0 line(s) will be ignored.", "The number of points is: 5",
                            "There are no header for this file type...", "Done...", kNow}));
}

TEST_F(FreeAscii, FreeXYSkipsIgnoredLinesAndReportsTheLineCount) {
  session.ignoreLines = 1;
  session.noHeader = true;
  // Blanks and commas both separate numbers. The last line has no line end but still counts: 4
  // lines less the ignored one leave 3 points.
  open(readerOf("free-xy"), "header line\r\n10 100\r\n10.02,120\r\n10.04 130");
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 3);
  EXPECT_EQ(p.xData[3], 10.04);
  EXPECT_EQ(p.yData[2], 120);
  EXPECT_TRUE(p.haveX && p.haveData && !p.haveZ && !p.haveRange);
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{"-------------------------------------------------",
                                      "X, Y : ascii file.", "The filename is " + inPath(),
                                      "1 line(s) will be ignored.", "This file has 4 lines",
                                      "The number of points is 3", "Done...", kNow}));
}

TEST_F(FreeAscii, AFailedReadKeepsTheLoadedPatternAndItsFlags) {
  open(readerOf("free-xy"), "10 100\n10.02 120\n");
  ui.clearReport();
  open(readerOf("free-xy"), "1 2 3");  // the last pair reads past the end
  // The error is the last line of the report: neither "Done..." nor the time follows it.
  EXPECT_EQ(ui.lines().back(), "An error has occured.");
  EXPECT_EQ(session.pattern.nPoints, 2);
  EXPECT_TRUE(session.pattern.haveX);
  // A cancelled dialog leaves it too.
  ui.answerFile(std::nullopt);
  openCommand(readerOf("free-xyz"), session, ui);
  EXPECT_EQ(session.pattern.nPoints, 2);
  EXPECT_TRUE(ui.finished());
}

TEST_F(FreeAscii, FreeXYZReadsTriples) {
  open(readerOf("free-xyz"), "10 100 10\n10.02 120 11\n");
  EXPECT_EQ(session.pattern.nPoints, 2);
  EXPECT_EQ(session.pattern.zData[2], 11);
  EXPECT_TRUE(session.pattern.haveZ);
  // Index 4 holds the number of points here, where the free-xy report has its count of lines.
  EXPECT_EQ(ui.lines()[4], "The number of points is 2");
}

TEST_F(FreeAscii, LineReadersTakeTheFirstNumbersOfEachLine) {
  // An empty x or z means that the reader does not fill that column; the row then expects haveX or
  // haveZ to be false.
  struct Case {
    const ReaderInfo* reader;
    std::string openText, countText;
    std::vector<double> x, y, z;
  } cases[] = {
      {&readerOf("line-y"),
       " open; data read as 1 record per line, ascii ",
       "Maximum allowed data number is 3",
       {},
       {0, 12, 0, 7},
       {}},
      {&readerOf("line-xy"),
       " open; data read as 2 records per line, ascii ",
       "Maximum allowed points 3",
       {0, 12, 0, 7},
       {0, 34, 1, 8},
       {}},
      {&readerOf("line-xyz"),
       " open; data read as X, Y, Z values per line, ascii ",
       "Maximum allowed data number is 3",
       {0, 12, 0, 7},
       {0, 34, 1, 8},
       {0, 5, 2, 9}},
  };
  for (const auto& c : cases) {
    // A fresh session and user for each row, so that no pattern, flag or report line comes from
    // the row before.
    Session s;
    testing::ScriptedUi u;
    s.ignoreLines = 1;
    // Six lines, less the ignored one and the two blank ones at the end, leave 3 points. From "12
    // 34 5 6" line-y takes 12, line-xy takes 12 and 34, and line-xyz also takes 5; the rest of the
    // line is dropped.
    u.answerFile(dir.write("in.txt", "skip me\n12 34 5 6\n0,1,2\n7 8 9\n\r\n\r\n"));
    openCommand(*c.reader, s, u);
    const Pattern& p = s.pattern;
    ASSERT_EQ(p.nPoints, 3) << c.openText;
    EXPECT_EQ(p.yData, c.y);
    if (!c.x.empty()) {
      EXPECT_EQ(p.xData, c.x);
    }
    if (!c.z.empty()) {
      EXPECT_EQ(p.zData, c.z);
    }
    EXPECT_EQ(p.haveX, !c.x.empty());
    EXPECT_EQ(p.haveZ, !c.z.empty());
    EXPECT_EQ(u.lines(), (std::vector<std::string>{
                             "-------------------------------------------------",
                             inPath() + c.openText, "This file has 6 lines.",
                             "1 line(s) will be ignored.", c.countText, "Done...", kNow}));
  }
}

TEST_F(FreeAscii, LineYReadsAnEmptyLineAsZeroAndLineXYFailsOnAShortLine) {
  // A blank line between numbers is a point of its own, so the result is 5, 0, 6. Blank lines at
  // the end of a file are not counted.
  open(readerOf("line-y"), "5\n\n6\n");
  EXPECT_EQ(session.pattern.yData, (std::vector<double>{0, 5, 0, 6}));
  ui.clearReport();
  // The second line lacks its Y. The line reader does not go on to another line for it, as a free
  // reader would.
  open(readerOf("line-xy"), "10 5\n11\n");
  EXPECT_EQ(ui.lines().back(), "An error has occured.");
  EXPECT_EQ(session.pattern.nPoints, 3);  // the Y pattern stays
  ui.clearReport();
  // 1e999 is beyond the range of a double, and this reader reports it with a message of its own.
  open(readerOf("line-y"), "1e999\n");
  EXPECT_EQ(ui.lines().back(), "An error has occured, maybe not fatal.");
}

TEST_F(FreeAscii, ALargeFileReadsWhole) {
  std::string bytes;
  for (int i = 0; i < 100000; ++i)
    bytes += std::to_string(10 + i * 0.01) + " " + std::to_string(i % 97) + "\n";
  // With points counted from 1, the last one has index 100000 and holds the value written for i =
  // 99999, which is 89.
  open(readerOf("free-xy"), bytes);
  EXPECT_EQ(session.pattern.nPoints, 100000);
  EXPECT_EQ(session.pattern.yData[100000], 99999 % 97);
}

// Another format's header read as X, Y: the free-field rule stays, and the lines that held no
// number are counted in the report.
TEST_F(FreeAscii, LinesWithoutANumberAreCountedInTheReport) {
  session.noHeader = true;
  // A word without a number reads as 0. The first two lines thus make one point (0, 0), and
  // "_STEPSIZE 0.02" makes (0, 0.02). That line does hold a number, so only 2 lines are counted.
  open(readerOf("free-xy"), "_DRIVE=COUPLED\r\n;Siemens\r\n_STEPSIZE 0.02\r\n10 100\r\n");
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 3);
  EXPECT_EQ(p.xData, (std::vector<double>{0, 0, 0, 10}));
  EXPECT_EQ(p.yData, (std::vector<double>{0, 0, 0.02, 100}));
  EXPECT_EQ(p.noNumberLines, 2);
  const auto lines = ui.lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(
      std::vector<std::string>(lines.end() - 4, lines.end()),
      (std::vector<std::string>{"The number of points is 3",
                                "2 lines held no number and were read as 0", "Done...", kNow}));
  // A file of numbers only says nothing more.
  ui.clearReport();
  open(readerOf("free-xy"), "10 100\r\n");
  // The number of points stands third from the end, directly before "Done..." and the time, so no
  // line about missing numbers came between.
  EXPECT_EQ(ui.lines()[ui.lines().size() - 3], "The number of points is 1");
}

}  // namespace
}  // namespace difral
