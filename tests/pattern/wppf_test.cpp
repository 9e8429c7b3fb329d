/*
 * Checks the two WPPF/Profit writers, which share a header and differ in how they lay out the
 * intensities, and the single reader that takes both layouts. Each test fills the fixture's
 * session, saves or opens through it, then compares the file's lines, the pattern and the report.
 * The session and the ui last through a whole test, so loops over several cases reload the pattern
 * and clear the report on each pass.
 */
#include <gtest/gtest.h>

#include "pattern/format_io.h"

namespace difral {
namespace {

using testing::fileLines;
using testing::FormatIo;
using testing::kNow;
using testing::readerOf;
using testing::writerOf;

const std::string kSep(kSeparator);

struct Wppf : FormatIo {
  void saveRamp() {
    // 4001 points from 10 in steps of 0.02 end at 10 + 4000 * 0.02 = 90, the range expected in the
    // header line.
    session.pattern = ramp(4001, 10, 0.02, [](long i) { return static_cast<double>(i); });
  }
};

TEST_F(Wppf, BothWritersShareTheHeaderLine) {
  struct Case {
    const WriterInfo* writer;
    const char* intro;
    std::size_t lines;
    const char* first;
    const char* last;
    int busy;
  };
  // The title and header take two lines. Ten values a line make 400 full lines and one more for
  // point 4001, so 401; eight a line make 500 and one, so 501.
  const Case cases[] = {
      {&writerOf("wppf1"), "WPPF/Profit file format 1.", 2 + 401,
       "      1      2      3      4      5      6      7      8      9     10", "   4001", 1},
      {&writerOf("wppf2"), "WPPF/Profit file format 2.", 2 + 501,
       "      1.      2.      3.      4.      5.      6.      7.      8.", "   4001.", 0},
  };
  for (const auto& c : cases) {
    saveRamp();
    // Longer than the 60 characters that the title line keeps.
    session.pattern.title = std::string(70, 'T');
    ui.clearReport();
    // Reset for each writer, since the first one turns the busy state on once and the second must
    // not turn it on at all.
    ui.busyOn = 0;
    const auto lines = fileLines(save(*c.writer));
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines[0], std::string(60, 'T'));
    EXPECT_EQ(lines[1], "  0  0 1.54056 1.54439  0.5000 10.0000 90.0000  0.0200  5.0000");
    EXPECT_EQ(lines[2], c.first);
    EXPECT_EQ(lines.back(), c.last);
    EXPECT_EQ(ui.lines(),
              (std::vector<std::string>{kSep, c.intro, "The output file is " + path("out.dat"),
                                        "Wppf file written; some of the fields are default - , "
                                        "wavelength...",
                                        kNow}));
    EXPECT_EQ(ui.busyOn, c.busy);
  }
}

TEST_F(Wppf, ReaderTakesBackWhatTheWritersWrite) {
  for (const WriterInfo* writer : {&writerOf("wppf1"), &writerOf("wppf2")}) {
    saveRamp();
    const std::string bytes = save(*writer);
    ui.clearReport();
    open(readerOf("wppf"), bytes);
    const Pattern& p = session.pattern;
    ASSERT_EQ(p.nPoints, 4001);
    EXPECT_EQ(p.yData[1], 1);
    EXPECT_EQ(p.yData[4001], 4001);
    EXPECT_EQ(p.title, "Quartz");
    // The range is kept but asked for again when a writer needs it.
    EXPECT_DOUBLE_EQ(p.xStart, 10);
    EXPECT_DOUBLE_EQ(p.xEnd, 90);
    EXPECT_DOUBLE_EQ(p.xStep, 0.02);
    EXPECT_TRUE(p.haveData && !p.haveRange);
    // The two header lines are counted with the data lines: 2 + 401 and 2 + 501.
    const std::string total = writer == &writerOf("wppf1") ? "403" : "503";
    EXPECT_EQ(ui.lines(), (std::vector<std::string>{
                              "Reading WPPF/Profit file.", "The inputfile is " + path("in.dat"),
                              "The number of lines in this file is " + total,
                              "0line(s) will be ignored.", "The title in this file is: Quartz",
                              "The number of datapoints is 4001", "Done...", kNow}));
  }
}

TEST_F(Wppf, AShortHeaderLineAndAShortLastLine) {
  // Five header fields are enough. The range 10 to 90 by 0.02 would mean 4001 points, but the
  // count comes from the values present: eight and two make 10.
  open(readerOf("wppf"),
       "Quartz\r\n 1 0 10.0 90.0 0.02\r\n  1. 2. 3. 4. 5. 6. 7. 8.\r\n 9. 10.\r\n\r\n");
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 10);
  EXPECT_EQ(p.yData[10], 10);
  EXPECT_DOUBLE_EQ(p.xEnd, 90);

  // Without a header the ignored title line is the only one skipped, so the next line gives three
  // points and the last gives one.
  session.noHeader = true;
  session.ignoreLines = 1;
  open(readerOf("wppf"), "Quartz\r\n 1 2 3\r\n 4\r\n");
  EXPECT_EQ(session.pattern.nPoints, 4);
  // The count is followed by "Done..." and the time, which makes it third from the end.
  EXPECT_EQ(ui.lines()[ui.lines().size() - 3], "The number of datapoints is 4");
}

TEST_F(Wppf, AWrongDescriptorOrHeaderLeavesThePatternLoaded) {
  // The first header opens with 2, where the files read above have 0 or 1; it is refused, though
  // the report still runs on to "Done...". The second header breaks off before the end and step of
  // the range.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"Quartz\r\n  2  0 10.0 90.0 0.02\r\n 1 2 3\r\n",
       {"The number of datapoints is 3",
        "Error in WPPF/PROFIT header. Look at the NFOR descriptor.", "Done...", kNow}},
      {"Quartz\r\n  0  0 10.0\r\n 1 2 3\r\n",
       {"The title in this file is: Quartz", "An error has occured."}},
  };
  for (const auto& [bytes, tail] : cases) {
    // Loaded afresh for each case, so that the checks below show the failed read left it in place.
    session.pattern = ramp(3, 5, 0.1, [](long i) { return i; });
    session.pattern.title = "kept";
    ui.clearReport();
    open(readerOf("wppf"), bytes);
    const auto lines = ui.lines();
    // Compares as many lines from the end of the report as the case lists.
    EXPECT_EQ(std::vector<std::string>(lines.end() - tail.size(), lines.end()), tail);
    EXPECT_EQ(session.pattern.title, "kept");
    EXPECT_TRUE(session.pattern.haveData);
  }
}

}  // namespace
}  // namespace difral
