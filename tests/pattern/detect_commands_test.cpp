/*
 * Follows a chosen file from the file dialog into the session. openFormatCommand tries the reader
 * of a given format and can fall back to xylib, while openDetectedCommand picks the format itself.
 * The scripted interface supplies the file and the answers to message boxes, and its report shows
 * which reader was used and in what order things happened. Where a read fails or is cancelled, the
 * tests check that the session's pattern is unchanged.
 */
#include "pattern/detect_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace difral {
namespace {

// A PSI-style member of the Riet7 family: two text lines, then start, step and end.
const char* kPsi =
    "HRPT test\r\nlambda= 1.494\r\n   2.000   0.050   2.200 18000000.\r\n"
    "   10.   11.   12.   13.   14.\r\n    3.    3.    3.    3.    3.\r\n";

TEST(DetectCommands, AFileOurReaderRefusesIsReadByXylibAndTheReportSaysSo) {
  testing::TempDir dir;
  Session session;
  testing::ScriptedUi ui;
  ui.answerFile(dir.write("psi.dat", kPsi));
  ASSERT_TRUE(openFormatCommand(*findFormat("riet7"), session, ui)) << ui.reportText();
  EXPECT_TRUE(ui.finished());
  // Our refusal is in the report, not in a message box, then what xylib read.
  EXPECT_TRUE(ui.messages.empty());
  // The range gives (2.2 - 2) / 0.05 + 1 = 5 points, which is the first line of five values; the
  // second line adds no points.
  EXPECT_EQ(session.pattern.nPoints, 5);
  EXPECT_DOUBLE_EQ(session.pattern.xData[5], 2.2);
  const auto lines = ui.lines();
  const auto at = [&lines](std::string_view text) {
    // A text that is not found gives lines.size(), one past the last index.
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  };
  const auto refusal = at("read past the end of the file");
  const auto hint =
      at("Please check that you don't have extra EOL characters. Look at the file with PFE or a "
         "standard DOS editor");
  const auto xylib =
      at(dir.file("psi.dat").string() + " open; read by xylib as RIET7/LHPM/PSI_DMC");
  const auto said = at("Our reader refused the file; it was read by xylib as RIET7/LHPM/PSI_DMC.");
  // Together with the comparisons below this also proves that every text was found: each position
  // is smaller than the next, and the last is inside the report.
  ASSERT_LT(said, static_cast<long>(lines.size())) << ui.reportText();
  EXPECT_LT(refusal, hint);
  EXPECT_LT(hint, xylib);
  EXPECT_LT(xylib, said);
  EXPECT_EQ(session.pattern.measurement.sourceFormat, "RIET7/LHPM/PSI_DMC");
  // The format is named once.
  EXPECT_EQ(ui.reportText().find("Format read:"), std::string::npos);
}

TEST(DetectCommands, WhenXylibFailsTooOurRefusalShowsInItsMessageBox) {
  testing::TempDir dir;
  Session session;
  // The 7 is only a marker: a read that touched the pattern would change it.
  session.pattern.nPoints = 7;
  testing::ScriptedUi ui;
  // The zero step makes our reader fail with a division by zero. That message goes to a box here,
  // because xylib gives no result that could replace it.
  ui.answerFile(dir.write("zero.dat", "Title\n2\n3\n4\n   2.000   0.000   2.200\n 1 2\n"))
      .answerMessage("Division by zero", Answer::Ok);
  EXPECT_FALSE(openFormatCommand(*findFormat("riet7"), session, ui));
  EXPECT_TRUE(ui.finished());
  EXPECT_EQ(session.pattern.nPoints, 7);
  const std::string report = ui.reportText();
  EXPECT_NE(report.find("xylib could not read the file: "), std::string::npos) << report;
  // That line belongs to a successful fallback, so it must not appear when both readers fail.
  EXPECT_EQ(report.find("Our reader refused"), std::string::npos) << report;
}

TEST(DetectCommands, AFailedReadKeepsThePatternAndGivesXylibsMessage) {
  testing::TempDir dir;
  Session session;
  session.pattern.nPoints = 7;
  session.pattern.haveData = true;
  testing::ScriptedUi ui;
  ui.answerFile(dir.write("bad.xrdml", "<?xml version=\"1.0\"?><xrdMeasurements/>"));
  EXPECT_FALSE(openFormatCommand(*findFormat("xrdml"), session, ui));
  EXPECT_EQ(session.pattern.nPoints, 7);
  // The flag is checked as well as the count, since clearing it would make the kept points look
  // absent.
  EXPECT_TRUE(session.pattern.haveData);
  EXPECT_NE(ui.reportText().find("xylib could not read the file: "), std::string::npos)
      << ui.reportText();
}

TEST(DetectCommands, OtherFormatsOffersAnyFileAndSaysWhatItChose) {
  testing::TempDir dir;
  Session session;
  testing::ScriptedUi ui;
  // The extension .bin says nothing about the format, so the choice has to come from the content.
  // The range 10 to 10.02 with step 0.02 holds two points.
  ui.answerFile(dir.write("scan.bin",
                          "SampleIdent,Quartz,/\r\nDataAngleRange,  10.0000,  "
                          "10.0200,/\r\nScanStepSize,   0.020,/\r\nRawScan\r\n"
                          "  152,  149/\r\n"));
  const FormatInfo* read = openDetectedCommand(session, ui);
  ASSERT_NE(read, nullptr) << ui.reportText();
  EXPECT_EQ(read->id, "udf");
  ASSERT_EQ(ui.fileChoices.size(), 1u);
  ASSERT_EQ(ui.fileChoices[0].filters.size(), 1u);
  EXPECT_EQ(ui.fileChoices[0].filters[0].pattern, "*.*");
  // The format is named once, in the line that says what was chosen.
  const std::string report = ui.reportText();
  const auto named = report.find("Philips UDF");
  // 18 is the length of "scan.bin: read as ", so the first mention of the format must be the one
  // inside this line.
  EXPECT_EQ(named, report.find("scan.bin: read as Philips UDF\r\n") + 18) << report;
  EXPECT_EQ(report.find("Philips UDF", named + 1), std::string::npos) << report;
  EXPECT_EQ(session.inputFileName, dir.file("scan.bin").string());

  // The same session is used again: cancelling the dialog returns no format and leaves the two
  // points of the read above.
  testing::ScriptedUi cancelled;
  cancelled.answerFile(std::nullopt);
  EXPECT_EQ(openDetectedCommand(session, cancelled), nullptr);
  EXPECT_EQ(session.pattern.nPoints, 2);
}

TEST(DetectCommands, MeasurementLinesShowOnlyWhatTheFileHad) {
  EXPECT_EQ(measurementLines({}), std::vector<std::string>{});
  // Empty texts give no line, and the source format gives none even though it is set.
  EXPECT_EQ(measurementLines({.sourceFormat = "Philips UDF",
                              .sample = "",
                              .anode = "Cu",
                              .date = "",
                              .wavelength = 1.5406,
                              .stepTime = 2}),
            (std::vector<std::string>{"Anode: Cu", "Wavelength: 1.5406 A", "Step time: 2 s"}));
}

}  // namespace
}  // namespace difral
