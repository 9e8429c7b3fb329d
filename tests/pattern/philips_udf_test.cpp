/*
 * Checks the Philips UDF writer byte for byte and feeds the reader with the writer's own output,
 * with layouts found in instrument files and with real files. Each reading test goes through the
 * session, so the loaded pattern and the report are what gets compared. The header supplies title
 * and range, while the values after RawScan decide how many points there are. A failed read must
 * leave the earlier pattern in place.
 */
#include <gtest/gtest.h>

#include "format_io.h"
#include "xylib_reference.h"

namespace difral {
namespace {

using testing::FormatIo;
using testing::kNow;
using testing::readerOf;
using testing::writerOf;

constexpr std::string_view kSep = "-------------------------------------------------";

using PhilipsUdf = FormatIo;

TEST_F(PhilipsUdf, WritesTheHeaderTheDataBlockAndTheClosingLine) {
  // Ten points from 10 by 0.02 end at 10.18, the second angle of DataAngleRange. The extra 0.4
  // shows that values are rounded to whole counts: 100.4 is written as 100.
  session.pattern = ramp(10, 10, 0.02, [](long i) { return 100.0 + 10 * (i - 1) + 0.4; });
  const std::string bytes = save(writerOf("udf"));
  // Eight values fill a line. The last value keeps its comma, and the slash that closes the data
  // stands on a line of its own.
  EXPECT_EQ(bytes,
            "SampleIdent,Quartz,/\r\n"
            "Title1, Difral 2.0,/\r\n"
            "Title2,Quartz,/\r\n"
            "DiffrType,PW3710,/\r\n"
            "DiffrNumber,1,/\r\n"
            "Anode, Cu,/\r\n"
            "LabdaAlpha1, 1.54060,/\r\n"
            "LabdaAlpha2, 1.54439,/\r\n"
            "RatioAlpha21, 0.50000,/\r\n"
            "DivergenceSlit,Fixed,1,/\r\n"
            "ReceivingSlit,0.1,/\r\n"
            "MonochromatorUsed,NO  ,/\r\n"
            "GeneratorVoltage,  40,/\r\n"
            "TubeCurrent,  20,/\r\n"
            "FileDateTime,22-Dec-2026 09:35:20,/\r\n"
            "DataAngleRange,  10.0000,  10.1800,/\r\n"
            "ScanStepSize,   0.020,/\r\n"
            "ScanType,STEP,/\r\n"
            "ScanStepTime,    5.00,/\r\n"
            "RawScan\r\n"
            "     100,     110,     120,     130,     140,     150,     160,     170\r\n"
            "     180,     190,\r\n"
            "/\r\n");
  EXPECT_EQ(
      ui.lines(),
      (std::vector<std::string>{
          std::string(kSep), "Philips PC-UDF format - APD 3.51  ",
          "Warning: there are various UDF header formats. Check the output file.",
          "The outputfile is " + path("out.dat"),
          "Philips UDF file written; some of the fields are default - date, wavelength...", kNow}));
}

TEST_F(PhilipsUdf, ReadsBackWhatItWroteWithTheCountAndTitleOfTheFile) {
  // Ten values leave the second line of eight partly filled, while sixteen fill both lines
  // exactly, so the closing slash is met after either kind of line.
  for (long n : {10L, 16L}) {
    session.pattern = ramp(n, 10, 0.02, [](long i) { return 7.0 * i; });
    const std::string bytes = save(writerOf("udf"));
    ui.clearReport();
    open(readerOf("udf"), bytes);
    const Pattern& p = session.pattern;
    ASSERT_EQ(p.nPoints, n);
    EXPECT_EQ(p.yData[n], 7.0 * n);
    // The title comes from SampleIdent, not from Title1, which the writer fills with the program's
    // name.
    EXPECT_EQ(p.title, "Quartz");
    EXPECT_DOUBLE_EQ(p.xStart, 10);
    EXPECT_DOUBLE_EQ(p.xStep, 0.02);
    EXPECT_DOUBLE_EQ(p.xEnd, 10 + 0.02 * (n - 1));
    EXPECT_TRUE(p.haveData && p.haveRange && !p.haveX);
    EXPECT_EQ(ui.lines(),
              (std::vector<std::string>{std::string(kSep),
                                        std::to_string(n) + " datapoints to read.", "Done..."}));
  }
}

// Instrument files close the data themselves, end with a Ctrl-Z, use LF only, leave values
// empty.
TEST_F(PhilipsUdf, ReadsTheLayoutsOfInstrumentFiles) {
  // Title1 is empty and the month is not an English abbreviation; neither may disturb the fields
  // that are read.
  const std::string head =
      "SampleIdent,SS001548953 BULK,/\r\nTitle1,,/\r\nAnode, Cu,/\r\n"
      "FileDateTime,21-janv-2002 09:16:36,/\r\nDataAngleRange,   2.0000,  70.0000,/\r\n"
      "ScanStepSize,   0.020,/\r\nRawScan\r\n";
  struct Case {
    std::string data;
    std::vector<double> y;
  } cases[] = {
      {"     119,     106,\r\n      29,/\r\n\x1a", {119, 106, 29}},
      {"     119,     106,      79,/\r\n", {119, 106, 79}},
      {"     665,     632\r\n     266/\r\n", {665, 632, 266}},
      {"      50,/\r\n\x1a", {50}},
      {"     1,     2,\r\n/\r\n", {1, 2}},
  };
  for (const auto& c : cases) {
    open(readerOf("udf"), head + c.data);
    const Pattern& p = session.pattern;
    // The header's range would make (70 - 2) / 0.02 + 1 = 3401 points. The values present decide
    // the count, yet xEnd stays as the header gives it.
    ASSERT_EQ(p.nPoints, static_cast<long>(c.y.size())) << c.data;
    // Slot 0 is filler, so the comparison starts at index 1.
    EXPECT_EQ(std::vector<double>(p.yData.begin() + 1, p.yData.end()), c.y);
    EXPECT_EQ(p.title, "SS001548953 BULK");
    EXPECT_EQ(p.xStart, 2);
    EXPECT_EQ(p.xEnd, 70);
    EXPECT_EQ(p.xStep, 0.02);
  }
  // Without the carriage returns the same text has bare LF line ends; the Ctrl-Z at its end
  // remains.
  std::string unix = head + cases[0].data;
  std::erase(unix, '\r');
  open(readerOf("udf"), unix);
  EXPECT_EQ(session.pattern.nPoints, 3);
  EXPECT_EQ(session.pattern.xEnd, 70);
}

TEST_F(PhilipsUdf, WithoutAHeaderTakesTheValuesPresentAndKnowsNoRange) {
  session.noHeader = true;
  session.ignoreLines = 1;
  // The ignored first line holds a number, so a reader that failed to skip it could count 99 as a
  // fifth value.
  open(readerOf("udf"), "skipped 99\r\n 1, 2, 3,\r\n 4,/\r\n");
  ASSERT_EQ(session.pattern.nPoints, 4);
  EXPECT_EQ(session.pattern.yData[4], 4);
  EXPECT_FALSE(session.pattern.haveRange);
}

TEST_F(PhilipsUdf, ARawScanLineBeyondTheFiftiethFailsAndKeepsThePattern) {
  session.pattern = ramp(3, 10, 0.02, [](long) { return 1.0; });
  std::string bytes;
  for (int i = 0; i < 49; ++i) bytes += "Comment,x,/\r\n";
  ui.answerFile(dir.write("in.dat", bytes + "RawScan\r\n 1, 2,/\r\n"));
  // The answer has to be queued before the command runs, since the command asks while it is
  // working.
  ui.answerMessage("Fatal error. I can not find the RAW DATA statement. ", Answer::Ok);
  openCommand(readerOf("udf"), session, ui);
  EXPECT_EQ(session.pattern.nPoints, 3);
  EXPECT_EQ(ui.messages.at(0).title, "Difral2");
  EXPECT_TRUE(ui.finished());
  // On line 49 it is found.
  open(readerOf("udf"), bytes.substr(13) + "RawScan\r\n 1, 2,/\r\n");
  EXPECT_EQ(session.pattern.nPoints, 2);
}

TEST_F(PhilipsUdf, RealFilesReadAsXylibReadsThem) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "no real data folder beside the project";
  for (const char* name : {"01R1_73.UDF", "CHKMAG_1.UDF", "ZEOLITE.UDF", "sdpd_sample2.udf"}) {
    const auto file = folder / "formats/philips_udf" / name;
    const auto reference = testing::readXylibText(file.string() + ".xylib.xy");
    ui.answerFile(file);
    openCommand(readerOf("udf"), session, ui);
    const Pattern& p = session.pattern;
    ASSERT_EQ(p.nPoints, static_cast<long>(reference.size())) << name;
    for (long i = 1; i <= p.nPoints; ++i) {
      const auto& [x, y] = reference[static_cast<std::size_t>(i - 1)];
      ASSERT_NEAR(p.xStart + (i - 1) * p.xStep, x, 1e-6) << name << " point " << i;
      // UDF stores plain counts, so the values must match exactly, unlike the squared words of RD
      // files.
      ASSERT_EQ(p.yData[i], y) << name << " point " << i;
    }
    // The end angle comes from the header, so it is compared with the last reference point
    // separately.
    EXPECT_NEAR(p.xEnd, reference.back().first, 1e-6) << name;
  }
  EXPECT_EQ(session.pattern.title, "Sample2");
}

}  // namespace
}  // namespace difral
