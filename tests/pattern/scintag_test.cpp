/*
 * Checks the Scintag writer and reader, whose files carry seven header lines and then one line per
 * point with angle, intensity and a third column. The writer fills that column with the square
 * root of the intensity, and the reader puts it in zData. Reading is tried with and without a
 * header, and once on a file that breaks off, which must leave the loaded pattern as it was.
 */
#include <gtest/gtest.h>

#include "format_io.h"
namespace difral {
namespace {

using testing::FormatIo;
using testing::kNow;
using testing::readerOf;
using testing::writerOf;

constexpr std::string_view kSep = "-------------------------------------------------";

using Scintag = FormatIo;

TEST_F(Scintag, WritesSevenHeaderLinesAndOnePointALine) {
  // The function is called with i from 1, so the vector's first element is filler.
  session.pattern = ramp(3, 10, 0.02, [](long i) {
    return std::vector{0.0, 100.0, 152.4, 0.0}[i];
  });
  // The sixth line holds the rounded mean, 252.4 / 3 = 84.13 as 84, and the maximum, 152.4 as 152.
  // In the third column 152.4 gives 12.35, written as 12.
  EXPECT_EQ(save(writerOf("scintag")),
            "Quartz\r\n"
            "  10.0000000  10.0400000   0.0200000 10.00000000  0.00000000  1.54059994\r\n"
            "       3       0       0\r\n"
            "  12  22  26\r\n"
            "  09  35  20\r\n"
            "    4451      84    152.\r\n"
            "   0   0   0   0   0   0   0   0   0   0   0   0\r\n"
            "  10.00000    100.     10.\r\n"
            "  10.02000    152.     12.\r\n"
            "  10.04000      0.      0.\r\n");
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{
                            std::string(kSep), "Scintag ascii file.", "Computing X values...",
                            "The filename is " + path("out.dat"),
                            "The average value of intensity is 84.1333333333333",
                            "The maximum value of intensity is 152.4",
                            "Most of the fields are fixed, check the outputfile.",
                            "A Scintag file type written; some of the fields are default - date, "
                            "wavelength...",
                            kNow}));
}

TEST_F(Scintag, AZeroMeanLeavesItsFieldBlank) {
  session.pattern = ramp(2, 10, 0.02, [](long) { return 0.0; });
  // The mean's eight columns are blank, and the maximum, also zero, leaves seven blanks and its
  // decimal point.
  EXPECT_EQ(testing::fileLines(save(writerOf("scintag")))[5],
            "    4451" + std::string(15, ' ') + ".");
}

TEST_F(Scintag, ReadsBackItsPointsAndHeaderRange) {
  // The fifth value is 10.4 * 5 = 52, a whole number, so it comes back unchanged.
  session.pattern = ramp(5, 10, 0.02, [](long i) { return 10.4 * i; });
  const std::string bytes = save(writerOf("scintag"));
  ui.clearReport();
  open(readerOf("scintag"), bytes);
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 5);
  EXPECT_EQ(p.title, "Quartz");
  EXPECT_EQ(p.xData[5], 10.08);
  EXPECT_EQ(p.yData[5], 52);
  EXPECT_EQ(p.zData[5], 7);  // sqrt(52), rounded
  EXPECT_EQ(p.xStart, 10);
  EXPECT_EQ(p.xEnd, 10.08);
  EXPECT_EQ(p.xStep, 0.02);
  EXPECT_TRUE(p.haveX && p.haveData && p.haveZ && p.haveRange);
  // Twelve lines less the seven of the header give the five points announced.
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{
                std::string(kSep), "Reading data file in Scintag format.",
                "Some of the fields in the header will be neglected (date, time, WL "
                "ratio...).",
                "The filename is " + path("in.dat"),
                "This file has 12 lines. You should have 5 data points.",
                "0 line(s) will be ignored.", "Reading some info from header.",
                "Domain in header ; start, step, end :10, 0.02, 10.08", "Done...", kNow}));
}

TEST_F(Scintag, AnXYPatternKeepsItsXValuesAndItsRangeFields) {
  Pattern& p = session.pattern;
  p.allocate(2, true, true, false);
  // The steps are uneven or unknown here, so the angles have to come from xData. The range fields
  // are not set, and the writer prints them as zeros rather than deriving them from these values.
  p.xData = {0, 12.5, 13.25};
  p.yData = {0, 5, 6};
  p.haveX = p.haveData = true;
  const auto lines = testing::fileLines(save(writerOf("scintag")));
  EXPECT_EQ(lines[1], "   0.0000000   0.0000000   0.0000000 10.00000000  0.00000000  1.54059994");
  // Index 8 is the second point, after seven header lines and the first point. The square root of
  // 6 is 2.45, written as 2.
  EXPECT_EQ(lines[8], "  13.25000      6.      2.");
}

TEST_F(Scintag, WithoutAHeaderReadsTheTriplesPresent) {
  session.noHeader = true;
  session.ignoreLines = 1;
  // The title line is skipped by ignoreLines, and the blank last line adds no point.
  open(readerOf("scintag"), "title\r\n 10 1 1\r\n 10.02 2 1.4\r\n\r\n");
  ASSERT_EQ(session.pattern.nPoints, 2);
  // The third column is taken from the file, not worked out again: the square root of 2 would be
  // 1.414.
  EXPECT_EQ(session.pattern.zData[2], 1.4);
  EXPECT_FALSE(session.pattern.haveRange);
  EXPECT_EQ(ui.lines()[6], "No header definition: the maximum data points is 2");
  // A short file fails and keeps what was loaded.
  session.noHeader = false;
  session.ignoreLines = 0;
  // The header announces 9 points, but the file stops at its third line. The two points loaded
  // above must survive.
  open(readerOf("scintag"), "t\r\n 10 11 0.5 0 0 0\r\n       9       0       0\r\n");
  EXPECT_EQ(ui.lines().back(), "An error has occured.");
  EXPECT_EQ(session.pattern.nPoints, 2);
}

}  // namespace
}  // namespace difral
