/*
 * Reads and writes DBWS and LHPM files, which hold a header of start, step and end followed by
 * intensities in 8-column fields, eight to a line for DBWS and ten for LHPM. The tests compare the
 * resulting pattern, the exact report lines and the exact bytes written. Calls to open and save
 * within a test share one session and one report, so a test that compares the whole report for
 * several cases clears it before each. Failed reads are checked against a pattern put in place
 * beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "pattern/format_io.h"
#include "text/number_format.h"

namespace difral {
namespace {

using testing::fileLines;
using testing::FormatIo;
using testing::kNow;
using testing::readerOf;
using testing::writerOf;

const std::string kSep(kSeparator);
const std::string kDbwsFailure =
    "This error is trapped, you get this message if you have an incomplete line at the end of "
    "file (i.e. the nr. data is not a multiple of 8)";

// Values 1..count in 8-column fields, `perLine` a line.
std::string dataLines(long count, int perLine) {
  // The last line also gets a line end when it is not full: 13 values at ten a line give two
  // lines, the second with three values.
  std::string out;
  for (long i = 1; i <= count; ++i) {
    out += text::rightAlign(std::to_string(i), 8);
    if (i % perLine == 0 || i == count) out += "\r\n";
  }
  return out;
}

struct DbwsLhpm : FormatIo {};

// The number of points is (end - start) / step + 1: 80 / 0.02 + 1 = 4001 for the first case and
// 79.98 / 0.02 + 1 = 4000 for the second.
TEST_F(DbwsLhpm, DbwsCountsPointsFromTheRangeWithBothEnds) {
  struct Case {
    const char* header;
    long n;
    std::size_t dataLines;
  };
  // 4001 is not a multiple of 8: the last line holds one value; 4000 fills 500 lines.
  const Case cases[] = {{"  10.000   0.020  90.000", 4001, 501},
                        {"  10.000   0.020  89.980", 4000, 500}};
  for (const auto& c : cases) {
    ui.clearReport();
    // Blank lines after the data end it.
    open(readerOf("dbws"), std::string(c.header) + "\r\n" + dataLines(c.n, 8) + "\r\n  \r\n");
    const Pattern& p = session.pattern;
    ASSERT_EQ(p.nPoints, c.n);
    EXPECT_EQ(p.yData[c.n], c.n);
    EXPECT_EQ(p.yData.size(), static_cast<std::size_t>(c.n + 1));
    EXPECT_EQ(p.title, " no title ");
    EXPECT_DOUBLE_EQ(p.xStart, 10);
    EXPECT_DOUBLE_EQ(p.xStep, 0.02);
    EXPECT_TRUE(p.haveData && p.haveRange && !p.haveX && !p.haveZ);
    // The 3 extra lines are the header and the two blank lines at the end. The maximum in the
    // report is taken from all lines, so the first case gives 504 * 8 = 4032 although only 4001
    // values are there.
    const std::string total = std::to_string(c.dataLines + 3);
    const std::string end = c.n == 4001 ? "90" : "89.98";
    EXPECT_EQ(ui.lines(),
              (std::vector<std::string>{
                  kSep, path("in.dat") + " open; this file is supposed to be a DBWS file",
                  "This file has " + total + " lines.", "0 line(s) will be ignored.",
                  "Maximum allowed data number is " + std::to_string((c.dataLines + 3) * 8),
                  "Domain in header ; start, step, end :10, 0.02, " + end,
                  "The number of points is " + std::to_string(c.n), "Done...", kNow}));
    EXPECT_EQ(ui.busyOn, ui.busyOff);
  }
}

// The three numbers fill columns 1 to 24 and column 25 is a separator. A header of 25 characters
// therefore has no title and gets the default one; blanks at the end of a title are kept.
TEST_F(DbwsLhpm, TheTitleComesFromColumn26) {
  const std::pair<std::string, std::string> cases[] = {
      {"  10.000   0.020  10.040 ", " no title "},  // 25 characters
      {"  10.000   0.020  10.040 Quartz  ", "Quartz  "},
  };
  for (const auto& [header, title] : cases) {
    open(readerOf("dbws"), header + "\r\n     1     2     3\r\n");
    EXPECT_EQ(session.pattern.title, title);
    EXPECT_EQ(session.pattern.nPoints, 3);
  }
}

TEST_F(DbwsLhpm, LinesAfterTheDataStartAFurtherBlock) {
  open(readerOf("dbws"),
       "  10.000   0.020  10.040\r\n     1     2     3\r\n"
       "  20.000   0.050  20.050\r\n     7     8\r\n");
  const Pattern& p = session.pattern;
  // The second block replaces the first: (20.05 - 20) / 0.05 + 1 = 2 points starting at 20.
  ASSERT_EQ(p.nPoints, 2);
  EXPECT_EQ(p.yData, (std::vector<double>{0, 7, 8}));
  EXPECT_DOUBLE_EQ(p.xStart, 20);
  // Third from the end, because the closing line and the time follow it.
  EXPECT_EQ(ui.lines()[ui.lines().size() - 3],
            "1 more header and data block(s) followed the first one.");
}

// Alternating intensity and deviation lines read as DBWS: every line pair looks like a header
// of one point and its data. The report says so once, not once a pair.
TEST_F(DbwsLhpm, ManyFurtherBlocksAreReportedOnce) {
  // The first block has (7.528 - 7.5) / 0.004 + 1 = 8 points, one full line.
  std::string bytes = "   7.500   0.004   7.528\r\n" + dataLines(8, 8);
  // Read as start, step and end, the first line gives (326.4 - 345.2) / 350.7 + 1 = 0.95, which
  // counts as one point, so the next line is taken as its data.
  for (int i = 0; i < 40; ++i) bytes += "   345.2   350.7   326.4   358.8\r\n   18.34   18.48\r\n";
  open(readerOf("dbws"), bytes);
  const auto lines = ui.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "The number of points is 1"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "The number of points is 8"), 1);
  EXPECT_EQ(lines[lines.size() - 3], "40 more header and data block(s) followed the first one.");
  EXPECT_EQ(lines.back(), kNow);
}

// One line of the four is ignored and the other three allow 3 * 10 = 30 values. The blank line
// adds nothing, so the 13 values present set the number of points.
TEST_F(DbwsLhpm, WithoutHeaderEveryValuePresentIsAPoint) {
  session.noHeader = true;
  session.ignoreLines = 1;
  open(readerOf("lhpm"), "some header\r\n" + dataLines(13, 10) + "\r\n");
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 13);
  EXPECT_EQ(p.yData[13], 13);
  EXPECT_FALSE(p.haveRange);
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{
                kSep, path("in.dat") + " open; this file is supposed to be a LHPM file",
                "Ten values on each line are to be read.", "This file has 4 lines.",
                "1 line(s) will be ignored.", "Maximum allowed data number is 30",
                "The X range is not defined; the number of points is set to maximum possible "
                "for this file.",
                "Done...", kNow}));
  EXPECT_EQ(ui.busyOn, 0);
}

TEST_F(DbwsLhpm, LhpmReadsTenFieldsOfEightColumns) {
  // Cutting at 72 characters removes the line end after nine fields, so the tenth can be joined
  // on. It fills all eight columns and touches the 9 before it, so only splitting by column tells
  // the two values apart.
  open(readerOf("lhpm"),
       "  10.000   0.020  10.180\r\n" + dataLines(9, 10).substr(0, 72) + "12345678\r\n");
  ASSERT_EQ(session.pattern.nPoints, 10);
  EXPECT_EQ(session.pattern.yData[9], 9);
  EXPECT_EQ(session.pattern.yData[10], 12345678);
}

TEST_F(DbwsLhpm, DataEndingBeforeTheHeaderCountFails) {
  struct Case {
    const ReaderInfo* reader;
    std::string bytes;
    std::string last;
  };
  // The last case declares (10.4 - 10) / 0.02 + 1 = 21 points and holds 20, so two full lines are
  // still one value short.
  const Case cases[] = {
      // 4 points declared, 3 present.
      {&readerOf("dbws"), "  10.000   0.020  10.060\r\n     1     2     3\r\n", kDbwsFailure},
      // A zero step.
      {&readerOf("dbws"), "  10.000   0.000  10.060\r\n     1     2     3\r\n", kDbwsFailure},
      {&readerOf("lhpm"), "  10.000   0.020  10.400\r\n" + dataLines(20, 10),
       "This error is trapped, you get this message if you have an incomplete line at the end "
       "of file (i.e. the nr. data is not a multiple of 10)"},
  };
  for (const auto& c : cases) {
    // Set again for each case, so that the title checked at the end shows that the failed read
    // left the earlier pattern in place.
    session.pattern = ramp(3, 5, 0.1, [](long i) { return i; });
    ui.clearReport();
    open(*c.reader, c.bytes);
    const auto lines = ui.lines();
    // Guards the index size() - 2 below, which would wrap around on a shorter report.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "An error has occured...") << c.bytes;
    EXPECT_EQ(lines.back(), c.last) << c.bytes;
    EXPECT_EQ(session.pattern.title, "Quartz");
  }
}

TEST_F(DbwsLhpm, DbwsWriterBytesAndRoundTrip) {
  // The first value is a filler, since points are numbered from 1. The others cover rounding
  // (149.5), a negative value and one that needs seven digits.
  const double y[] = {0, 152, 149.5, 160, -2, 151, 148, 146, 150, 147, 1000000};
  session.pattern = ramp(10, 10, 0.02, [&y](long i) { return y[i]; });
  session.pattern.title = "Quartz and corundum, Cu K-alpha radiation";
  const std::string bytes = save(writerOf("dbws"));
  // Intensities are rounded to whole numbers and end in a point, so 149.5 becomes 150. The title
  // is cut to 30 characters.
  EXPECT_EQ(bytes,
            "  10.000   0.020  10.180    Quartz and corundum, Cu K-alph\r\n"
            "   152.    150.    160.     -2.    151.    148.    146.    150. \r\n"
            "   147. 1000000. \r\n");
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{
                            kSep, "Output in DBWS format.", "The file is " + path("out.dat"),
                            "DBWS file written, it seems to be ok...Check and adjust the output "
                            "data to your needs.",
                            kNow}));
  open(readerOf("dbws"), bytes);
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 10);
  EXPECT_EQ(p.yData, (std::vector<double>{0, 152, 150, 160, -2, 151, 148, 146, 150, 147, 1000000}));
  // The writer puts four blanks between the numbers and the title. The reader starts at column 26,
  // so three of them come back as part of the title.
  EXPECT_EQ(p.title, "   Quartz and corundum, Cu K-alph");
}

TEST_F(DbwsLhpm, LhpmWriterBytesAndRoundTrip) {
  // The added 0.4 shows that LHPM intensities are written as whole numbers: 1000.4 becomes 1000.
  session.pattern = ramp(12, 5, 0.025, [](long i) { return 1000.0 * i + 0.4; });
  const std::string bytes = save(writerOf("lhpm"));
  const auto lines = fileLines(bytes);
  // The header, a full line of ten values and a line with the remaining two.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "   5.000   0.025   5.275    Quartz");
  EXPECT_EQ(lines[1],
            "    1000    2000    3000    4000    5000    6000    7000    8000    9000   10000");
  EXPECT_EQ(lines[2], "   11000   12000");
  EXPECT_EQ(ui.lines()[1], "Output in LHPM format.");
  EXPECT_EQ(ui.lines()[3],
            "LHPM file saved, it seems to be ok...Check and adjust the output data to your needs.");
  EXPECT_EQ(ui.busyOn, 1);
  open(readerOf("lhpm"), bytes);
  ASSERT_EQ(session.pattern.nPoints, 12);
  EXPECT_EQ(session.pattern.yData[12], 12000);
  // The end is not stored in the test pattern's call but follows from it: 5 + 11 * 0.025 = 5.275.
  EXPECT_DOUBLE_EQ(session.pattern.xEnd, 5.275);
}

}  // namespace
}  // namespace difral
