/*
 * Checks the Riet7 writer against exact bytes and the reader against that output and against small
 * files made by hand. The header takes five lines, and its fifth gives start, step and end, from
 * which the reader works out how many values to take. Failures go to a message box with the
 * reason, followed by a hint in the report, and leave the loaded pattern alone.
 */
#include <gtest/gtest.h>

#include "pattern/format_io.h"
#include "text/free_field.h"

namespace difral {
namespace {

using testing::fileLines;
using testing::FormatIo;
using testing::kNow;
using testing::readerOf;
using testing::writerOf;

const std::string kSep(kSeparator);
const std::string kHint =
    "Please check that you don't have extra EOL characters. Look at the file with PFE or a "
    "standard DOS editor";
// The writer puts these three lines second to fourth, whatever the pattern holds.
const std::string kFixedLines =
    "DiffrType PW3710   GeneratorVoltage 40   TubeCurrent 40\r\n"
    "Anode Cu    Alpha1  1.54056    Alpha2  1.54439    Ratio  0.50000\r\n"
    "MonochromatorUsed YES   DivergenceSlit 1      ReceivingSlit 0.3\r\n";

struct Riet7 : FormatIo {};

TEST_F(Riet7, WriterBytesAndRoundTrip) {
  // Halves round away from zero: 200.5 must become 201, where rounding to even would give 200.
  // Twelve points also need a second line, as ten values fill one.
  session.pattern = ramp(12, 10, 0.02, [](long i) { return 100.0 * i + 0.5; });
  const std::string bytes = save(writerOf("riet7"), "quartz_scan.dat");
  // The data-file name is the first 8 characters of the file's own name, at column 38.
  EXPECT_EQ(bytes, "Quartz                               DataFileName quartz_s\r\n" + kFixedLines +
                       "  10.000   0.020   10.22    MeasureDateTime 19/02/1999   15:29   "
                       "StepTime   3.00\r\n"
                       "     101     201     301     401     501     601     701     801     901"
                       "    1001\r\n"
                       "    1101    1201\r\n");
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{
                kSep, "Riet7 ascii file.",
                "Warning: Details ignored (wavelength, date, etc). You will need to edit the "
                "header.",
                "The filename is " + path("quartz_scan.dat"),
                "Riet7 file saved, it seems to be ok...Check and adjust the header.", kNow}));
  EXPECT_EQ(ui.busyOn, 1);
  EXPECT_EQ(session.pattern.title, "Quartz");

  ui.clearReport();
  open(readerOf("riet7"), bytes);
  const Pattern& p = session.pattern;
  // The count comes from the fifth line: (10.22 - 10) / 0.02 + 1 = 12.
  ASSERT_EQ(p.nPoints, 12);
  EXPECT_EQ(p.yData[1], 101);
  EXPECT_EQ(p.yData[12], 1201);
  EXPECT_DOUBLE_EQ(p.xEnd, 10.22);
  EXPECT_TRUE(p.haveData && p.haveRange);
  // The reader takes the whole first line as the title, so the padding and the data file name come
  // back with it.
  EXPECT_EQ(p.title, "Quartz                               DataFileName quartz_s");
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{kSep, "Details ignored (such as monochromator, date, etc,...",
                                      "12 datapoints to read.", "Done..."}));
}

TEST_F(Riet7, ALongTitleIsCutSoTheNameStaysAtColumn38) {
  session.pattern = ramp(3, 10, 0.02, [](long i) { return i; });
  session.pattern.title = std::string(50, 'T');
  const auto lines = fileLines(save(writerOf("riet7"), "a.d"));
  // The title has 37 columns. A longer one is cut there and a shorter one padded, and a file name
  // under eight characters is written as it is.
  EXPECT_EQ(lines[0], std::string(37, 'T') + "DataFileName a.d");
}

TEST_F(Riet7, ARangeOfNoWholeNumberOfStepsIsRoundedToTheNearestCount) {
  // 1 + 0.1 / 0.03 = 4.33 points.
  open(readerOf("riet7"), "t\r\n1\r\n2\r\n3\r\n  10.000   0.030  10.100\r\n 5 6 7 8\r\n");
  // Rounding 4.33 down to 4 matches the four values in the data. A count of 5 would run out of
  // input.
  ASSERT_EQ(session.pattern.nPoints, 4);
  EXPECT_EQ(session.pattern.yData[4], 8);
  EXPECT_EQ(ui.lines()[2], "4 datapoints to read.");
}

TEST_F(Riet7, FailuresShowTheReasonAndThenTheHint) {
  struct Case {
    bool noHeader;
    std::string bytes;
    std::string reason;
  };
  // The first file is sound, with three points and three values, and is refused just because the
  // header is ignored. The second asks for (10.06 - 10) / 0.02 + 1 = 4 points and holds three
  // values. The third has a step of zero, which cannot divide the range.
  const Case cases[] = {
      {true, "t\r\n1\r\n2\r\n3\r\n  10.000   0.020  10.040\r\n 5 6 7\r\n",
       "If you ignore the header, read a Riet7 file as Ascii Y file"},
      {false, "t\r\n1\r\n2\r\n3\r\n  10.000   0.020  10.060\r\n 5 6 7\r\n",
       text::EndOfData().what()},
      {false, "t\r\n1\r\n2\r\n3\r\n  10.000   0.000  10.060\r\n 5 6 7\r\n", "Division by zero"},
  };
  for (const auto& c : cases) {
    // A fresh pattern for each case keeps the cases independent. Its title is Quartz while the
    // files are titled t, so the title check at the end shows that the failed read replaced
    // nothing.
    session.pattern = ramp(3, 5, 0.1, [](long i) { return i; });
    session.noHeader = c.noHeader;
    ui.clearReport();
    ui.answerFile(dir.write("in.dat", c.bytes));
    ui.answerMessage(c.reason, Answer::Ok);
    openCommand(readerOf("riet7"), session, ui);
    EXPECT_TRUE(ui.finished()) << c.reason;
    EXPECT_EQ(ui.messages.back().title, "Difral2");
    EXPECT_EQ(ui.lines().back(), kHint);
    EXPECT_EQ(session.pattern.title, "Quartz");
  }
}

}  // namespace
}  // namespace difral
