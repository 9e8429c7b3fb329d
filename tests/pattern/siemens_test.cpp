/*
 * Checks the Siemens ascii writer and reader: the fixed header, the rows of values after _COUNTS,
 * and the variants that Bruker files bring. The header gives the title, start and step; the reader
 * derives the end angle from these and the number of points. Where the data comes as pairs of
 * angle and intensity, the angles go to xData as well. Files that lack the data must leave the
 * loaded pattern untouched, and real files are compared with what xylib reads from them.
 */
#include <gtest/gtest.h>

#include "format_io.h"
#include "xylib_reference.h"

namespace difral {
namespace {

using testing::fileLines;
using testing::FormatIo;
using testing::kNow;
using testing::readerOf;
using testing::writerOf;

constexpr std::string_view kSep = "-------------------------------------------------";

using Siemens = FormatIo;

TEST_F(Siemens, WritesTheFixedHeaderWithTheRangeAndTheCountOfPointsWritten) {
  // The values run through 1 to 999 and 0, so the mean is 1998001 / 4001 = 499.375. The last
  // point, 4001, has the value 1 and stands alone on its line.
  session.pattern = ramp(4001, 10, 0.02, [](long i) { return static_cast<double>(i % 1000); });
  const auto lines = fileLines(save(writerOf("siemens")));
  // _THETA is half of _2THETA, here 5 for a start of 10, and _STEPCOUNT must equal the number of
  // values that follow.
  const std::vector<std::string> header = {";AW      Converted by Difral 2.0",
                                           "_FILEVERSION=' '",
                                           "_SAMPLE='Quartz'",
                                           "_+SAMPLE=' Old file structure Difral 2.0'",
                                           "_DATAMEASURED='22-Dec-2026 09:35:20'",
                                           "_WL1=1.54056",
                                           "_WL2=1.54439",
                                           "_WL3=1.3921",
                                           "_WLRATIO=0.500",
                                           "_ANODE=Cu",
                                           ";Range  1",
                                           "_DRIVE='COUPLED'",
                                           "_STEPTIME= 10.0",
                                           "_STEPSIZE= 0.0200000",
                                           "_STEPMODE=S",
                                           "_START=10.000",
                                           "_2THETA=10.000",
                                           "_THETA= 5.000",
                                           "_KHI=   0.000",
                                           "_PHI=   0.000",
                                           "_STEPCOUNT=  4001",
                                           "_COUNTS"};
  ASSERT_EQ(lines.size(), header.size() + 501);  // 500 full lines and one of a single value
  // The header takes 22 lines, so the values begin at index 22.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 22), header);
  EXPECT_EQ(lines[22], "      1.      2.      3.      4.      5.      6.      7.      8.");
  EXPECT_EQ(lines.back(), "      1.");
  const auto report = ui.lines();
  EXPECT_EQ(report,
            (std::vector<std::string>{
                std::string(kSep), "Siemens ascii file.",
                "The average value of intensity is 499.375406148463",
                "The maximum value of intensity is 999", "The filename is " + path("out.dat"),
                "Most of the fields are fixed, check the datafile.",
                "Siemens ascii file written; some of the fields are default - date, "
                "wavelength...",
                kNow}));
}

TEST_F(Siemens, ValuesTooWideForTheirFieldStaySeparate) {
  // A field is eight columns wide. 1234567 with its point fills it and 12345678 overflows it by
  // one, so a blank has to separate them; run together they could not be read back as two numbers.
  session.pattern = ramp(2, 10, 0.02, [](long i) { return i == 1 ? 1234567.0 : 12345678.0; });
  const auto lines = fileLines(save(writerOf("siemens")));
  EXPECT_EQ(lines.back(), " 1234567. 12345678.");
  ui.clearReport();
  // This reads the very file that save has just written.
  open(readerOf("siemens"), dir.read("out.dat"));
  ASSERT_EQ(session.pattern.nPoints, 2);
  EXPECT_EQ(session.pattern.yData[2], 12345678.0);
}

TEST_F(Siemens, ReadsBackEveryPointWrittenWithTheTitleAndTheEndAngle) {
  // Eleven values make one full line of eight and one of three, which with 22 header lines gives
  // the 24 lines reported.
  session.pattern = ramp(11, 10, 0.02, [](long i) { return 3.0 * i; });
  const std::string bytes = save(writerOf("siemens"));
  ui.clearReport();
  open(readerOf("siemens"), bytes);
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 11);
  EXPECT_EQ(p.yData[11], 33);
  EXPECT_EQ(p.title, "Quartz");
  // The header has no end angle; it is worked out as 10 + 10 * 0.02.
  EXPECT_DOUBLE_EQ(p.xEnd, 10.2);
  EXPECT_TRUE(p.haveData && p.haveRange && !p.haveX);
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{
                std::string(kSep), "Reading data file in Siemens format.",
                "The filename is " + path("in.dat"), "This file has 24 lines",
                "0 line(s) will be ignored.", "Reading some info from header.",
                "The number of data points is 11",
                "Domain in header ; start, step, end :10, 0.02, 10.2", "Done...", kNow}));
}

// Bruker files: no _STEPCOUNT, "_COUNTS" far down with trailing blanks, "_2THETACOUNTS" pairs,
// several ranges, LF line ends, a Latin-1 byte.
TEST_F(Siemens, ReadsTheFirstRangeOfInstrumentFiles) {
  std::string comments;
  for (int i = 0; i < 55; ++i) comments += "_AUX=0.000000\r\n";
  // The literal is split after \xdf because the following e is a hexadecimal digit and would be
  // taken into the escape. The _+SAMPLE line is there to show that it does not replace the title
  // from _SAMPLE.
  const std::string head =
      "; C:\\data\\Stra\xdf"
      "e.raw converted\r\n_SAMPLE='BT86'   \r\n"
      "_+SAMPLE='other'\r\n_STEPTIME=0.500000\r\n_STEPSIZE=0.015592\r\n"
      "_STEPMODE='C'\r\n_START=3.000000\r\n" +
      comments;
  // A second range with its own start and values; a reader that went on would pick up the nines or
  // the start of 50.
  const std::string range2 = "; (Data for Range number 2)\r\n_START=50.0\r\n_COUNTS\r\n 9 9 9\r\n";
  struct Case {
    std::string block;
    std::vector<double> y;
    bool pairs;
  } cases[] = {
      {"_COUNTS                 \r\n     187       183\r\n     178\r\n", {187, 183, 178}, false},
      {"_COUNTS\r\n 1 2\r\n 3\r\n" + range2, {1, 2, 3}, false},
      {"_2THETACOUNTS\r\n3.000\t187\r\n3.016\t183\r\n3.031\t178\r\n" + range2,
       {187, 183, 178},
       true},
  };
  // Each layout is read with CRLF and again with bare LF line ends.
  for (auto unix : {false, true}) {
    for (const auto& c : cases) {
      std::string bytes = head + c.block;
      if (unix) std::erase(bytes, '\r');
      open(readerOf("siemens"), bytes);
      const Pattern& p = session.pattern;
      ASSERT_EQ(p.nPoints, static_cast<long>(c.y.size())) << c.block;
      EXPECT_EQ(std::vector<double>(p.yData.begin() + 1, p.yData.end()), c.y);
      // The quotes and the blanks after them are not part of the title.
      EXPECT_EQ(p.title, "BT86");
      EXPECT_EQ(p.xStart, 3);
      EXPECT_EQ(p.xStep, 0.015592);
      // No count is given, so the three values found set the end two steps after the start, for
      // the pairs too.
      EXPECT_DOUBLE_EQ(p.xEnd, 3 + 2 * 0.015592);
      EXPECT_EQ(p.haveX, c.pairs);
      if (c.pairs) {
        // This is the angle as printed in the file; start plus one step would be 3.015592.
        EXPECT_EQ(p.xData[2], 3.016);
      }
    }
  }
}

TEST_F(Siemens, FailuresLeaveTheLoadedPattern) {
  session.pattern = ramp(3, 10, 0.02, [](long) { return 1.0; });
  // Values are present, but without the _COUNTS statement they are not taken as data.
  open(readerOf("siemens"), "_SAMPLE='x'\r\n_START=1\r\n 1 2 3\r\n");
  EXPECT_EQ(ui.lines().back(), "Fatal error. I can not find the _COUNTS statement. ");
  // The statement is found here and no value follows, which fails with a different message.
  open(readerOf("siemens"), "_SAMPLE='x'\r\n_COUNTS\r\n");
  EXPECT_EQ(ui.lines().back(), "An error has occured.");
  EXPECT_EQ(session.pattern.nPoints, 3);
  // Both files carry the title x, so Quartz shows that no header field reached the loaded pattern
  // before the failure.
  EXPECT_EQ(session.pattern.title, "Quartz");
}

TEST_F(Siemens, WithoutAHeaderTakesTheValuesAfterTheIgnoredLines) {
  session.noHeader = true;
  session.ignoreLines = 2;
  // Both ignored lines start with an underscore, and the first is the data statement itself:
  // without a header the reader does not need it. The blank last line adds no value, so the count
  // is 4.
  open(readerOf("siemens"), "_COUNTS\r\n_x\r\n 1 2 3\r\n 4\r\n\r\n");
  ASSERT_EQ(session.pattern.nPoints, 4);
  EXPECT_FALSE(session.pattern.haveRange);
  EXPECT_EQ(ui.lines()[5], "No header definition: the maximum data points is 4");
}

TEST_F(Siemens, RealFilesReadAsXylibReadsThem) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "no real data folder beside the project";
  for (const char* name : {"BT86_.UXD", "CDLY14F34.UXD", "Diffrac-ATuxd.UXD", "PD-01-02.UXD",
                           "sdpd_sample2.uxd", "synchro.uxd"}) {
    const auto file = folder / "formats/uxd" / name;
    const auto reference = testing::readXylibText(file.string() + ".xylib.xy");
    ui.answerFile(file);
    openCommand(readerOf("siemens"), session, ui);
    const Pattern& p = session.pattern;
    ASSERT_EQ(p.nPoints, static_cast<long>(reference.size())) << name;
    for (long i = 1; i <= p.nPoints; ++i) {
      const auto& [x, y] = reference[static_cast<std::size_t>(i - 1)];
      // Files with pairs carry their own angles; for the others the angle follows from start and
      // step, with i - 1 because points count from 1.
      const double ours = p.haveX ? p.xData[i] : p.xStart + (i - 1) * p.xStep;
      ASSERT_NEAR(ours, x, 1e-5) << name << " point " << i;
      // Intensities must agree exactly; the angles get a small tolerance because steps printed
      // with few decimals add up to slight differences.
      ASSERT_EQ(p.yData[i], y) << name << " point " << i;
    }
  }
}

}  // namespace
}  // namespace difral
