/*
 * Checks the CPI writer by the exact bytes it produces, and the reader by the pattern and the
 * report lines it leaves. The fixture holds one session and one scripted ui that the steps of a
 * test share: a ramp goes into the session, save returns the written bytes, and open feeds bytes
 * to the reader, whose result lands in session.pattern. Points are numbered from 1, so yData[0] is
 * filler.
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
constexpr const char* kFailure =
    "An error has occured. This might be due to unrecognized characters in the data file.  Try "
    "Tools/Remove strange characters and then try again... ";

using SietronicsCpi = FormatIo;

TEST_F(SietronicsCpi, WritesTheHeaderAndOneIntensityALine) {
  // Three points from 10 in steps of 0.02 end at 10 + 2 * 0.02 = 10.04, the end line expected
  // below.
  session.pattern = ramp(3, 10, 0.02, [](long i) { return i == 1 ? 1.5 : 0.1 * i; });
  session.pattern.title = "Quartz from the Alps, second scan";
  // The title is cut to 25 characters, which leaves "Quartz from the Alps, sec".
  EXPECT_EQ(save(writerOf("cpi")),
            "SIETRONICS XRD SCAN\r\n10\r\n10.04\r\n0.02\r\nCu\r\n1.54056\r\n16-1-1998\r\n1\r\n"
            "SampleIdentQuartz from the Alps, sec\r\nSCANDATA\r\n1.5\r\n0.2\r\n0.3\r\n");
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{
                std::string(kSep), "Sietronics CPI datafile", "The filename is " + path("out.dat"),
                "Sietronics CPI ascii file written; you might need to adjust the "
                "header...",
                kNow}));
  EXPECT_EQ(ui.busyOn, 1);
  EXPECT_FALSE(ui.busy);
}

TEST_F(SietronicsCpi, ReadsBackTheRangeAndEveryPoint) {
  session.pattern = ramp(4, 10, 0.02, [](long i) { return 10.0 * i; });
  const std::string bytes = save(writerOf("cpi"));
  // Drops the writer's lines, so the comparison below sees the reader's alone.
  ui.clearReport();
  open(readerOf("cpi"), bytes);
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 4);
  EXPECT_EQ(p.yData[4], 40);
  // The title comes from the file's first line, not from SampleIdent, so a title doesn't survive a
  // save and a read.
  EXPECT_EQ(p.title, "SIETRONICS XRD SCAN");
  EXPECT_EQ(p.xEnd, 10.06);
  EXPECT_TRUE(p.haveData && p.haveRange && !p.haveX);
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{std::string(kSep), "4 datapoints to read.", "Done..."}));
}

TEST_F(SietronicsCpi, AFractionalCountIsRoundedToWholePoints) {
  const std::string head = "scan\r\n10\r\n";
  // The count is (end - 10) / 0.02 + 1: 10.048 gives 3.4 and so 3 points, 10.05 gives 3.5 and so
  // 4. Four values follow in each case, so the header alone decides. The lower-case "scandata"
  // must be found too.
  for (auto [end, n] : {std::pair{"10.048", 3L}, {"10.05", 4L}, {"10.052", 4L}}) {
    open(readerOf("cpi"), head + end + "\r\n0.02\r\nCu\r\nscandata\r\n1\r\n2\r\n3\r\n4\r\n");
    EXPECT_EQ(session.pattern.nPoints, n) << end;
  }
}

TEST_F(SietronicsCpi, WithoutAHeaderEveryLineIsAPoint) {
  session.noHeader = true;
  session.ignoreLines = 2;
  open(readerOf("cpi"), "SCANDATA\r\nx\r\n5\r\n\r\n7\r\n\r\n");
  ASSERT_EQ(session.pattern.nPoints, 3);
  // The two ignored lines are gone, the blank line between 5 and 7 is a point of 0, and the blank
  // line at the end adds none.
  EXPECT_EQ(session.pattern.yData, (std::vector<double>{0, 5, 0, 7}));
  EXPECT_FALSE(session.pattern.haveRange);
}

TEST_F(SietronicsCpi, MissingScanDataAndShortDataFailWithTheHint) {
  session.pattern = ramp(2, 1, 1, [](long) { return 1.0; });
  std::string bytes = "t\r\n10\r\n11\r\n0.5\r\n";
  // The range asks for (11 - 10) / 0.5 + 1 = 3 points and three follow, so it is the distance to
  // SCANDATA that makes the read fail.
  for (int i = 0; i < 49; ++i) bytes += "x\r\n";
  ui.answerFile(dir.write("in.dat", bytes + "SCANDATA\r\n1\r\n2\r\n3\r\n"));
  ui.answerMessage(
      "Could not find the SCANDATA statement...Aborting..\r\n You can read a CPI file "
      ",ignoring the header, as free Y file.",
      Answer::Ok);
  openCommand(readerOf("cpi"), session, ui);
  EXPECT_EQ(ui.lines().back(), kFailure);
  EXPECT_EQ(ui.messages.at(0).title, "Difral2");
  // Two values where the header asks for three.
  open(readerOf("cpi"), "t\r\n10\r\n11\r\n0.5\r\nSCANDATA\r\n1\r\n2\r\n");
  EXPECT_EQ(ui.lines().back(), kFailure);
  // A file that ends before any SCANDATA line fails without the box.
  open(readerOf("cpi"), "t\r\n10\r\n11\r\n0.5\r\nCu\r\n");
  EXPECT_EQ(ui.lines().back(), kFailure);
  EXPECT_EQ(ui.messages.size(), 1u);
  // The ramp loaded at the start must outlive all three failed reads.
  EXPECT_EQ(session.pattern.nPoints, 2);
  EXPECT_EQ(session.pattern.xStart, 1);
}

}  // namespace
}  // namespace difral
