/*
 * Feeds the mxp18 reader binary files built in memory: a 1024-byte header text followed by 8-byte
 * records of X and Y. Start, stop and step come from the header, in ten-thousandths of a degree,
 * and fix how many records must follow. Failed reads have to leave the session's pattern alone.
 */
#include <gtest/gtest.h>

#include "format_io.h"
namespace difral {
namespace {

using testing::FormatIo;
using testing::readerOf;

constexpr std::string_view kSep = "-------------------------------------------------";

// A 1024-byte header text, then X and Y of each point as big-endian 32-bit integers.
std::string mxpFile(std::string_view header, const std::vector<std::pair<int, int>>& points) {
  // The header may hold at most 1024 bytes, as the copy below does not grow the string. What it
  // leaves free stays NUL.
  std::string bytes(1024, '\0');
  std::copy(header.begin(), header.end(), bytes.begin());
  auto put = [&bytes](std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    // Highest byte first: 100000 is written as 00 01 86 A0 and -3 as FF FF FF FD. Working on the
    // unsigned value keeps the shifts free of sign bits.
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<char>((u >> shift) & 0xFF));
  };
  for (auto [x, y] : points) {
    put(x);
    put(y);
  }
  return bytes;
}

using Mxp18 = FormatIo;

TEST_F(Mxp18, ReadsTheHeaderRangeAndTheRecordsOfBothEnds) {
  // Keywords come in both cases, among control bytes. sizeof minus 1 drops the closing NUL but
  // keeps the one inside, where a plain conversion would cut off stepw.
  static constexpr char kHeader[] =
      "MXP18 scan\x01\x02 START= 100000\n STOPA= 100400 \0 stepw= 200";
  const std::string header(kHeader, sizeof kHeader - 1);
  open(readerOf("mxp18"), mxpFile(header, {{100000, 5}, {100200, -3}, {100400, 0x000186A0}}));
  const Pattern& p = session.pattern;
  // (100400 - 100000) / 200 + 1 = 3, so the records at start and stop both count.
  ASSERT_EQ(p.nPoints, 3);
  EXPECT_EQ(p.xData, (std::vector<double>{0, 10, 10.02, 10.04}));
  EXPECT_EQ(p.yData, (std::vector<double>{0, 5, -3, 100000}));
  EXPECT_EQ(p.xStart, 10);
  EXPECT_EQ(p.xEnd, 10.04);
  EXPECT_EQ(p.xStep, 0.02);
  EXPECT_TRUE(p.haveX && p.haveData && p.haveRange && !p.haveZ);
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{
                std::string(kSep), "MAC Science - MXP 18, rotating anode instrument - UNIX ",
                path("in.dat") + " open; this file is supposed to be a - MXP unix, binary file",
                "Read header file for some info...", "Please wait, it may be slow...",
                "Number of points: 3", "Done...", testing::kNow}));
}

TEST_F(Mxp18, AMissingStepwReadsTheNumberAtPositionSeven) {
  // Position 7 of the header holds 400, so the step is 0.04.
  open(readerOf("mxp18"), mxpFile("ab   x400 start= 100000 stopa= 100400 ", {{1, 1}, {2, 2}}));
  // Positions count from 1. With a step of 400 the range holds 400 / 400 + 1 = 2 points.
  EXPECT_EQ(session.pattern.xStep, 0.04);
  EXPECT_EQ(session.pattern.nPoints, 2);
}

// The check is stricter than the reader: a header without stepw is refused here, though the reader
// can open it.
TEST(Mxp18Check, WantsAWholeHeaderNamingTheRangeAndARecord) {
  const auto looksLike = findFormat("mxp18")->looksLike;
  ASSERT_NE(looksLike, nullptr);
  EXPECT_TRUE(looksLike(mxpFile("MXP18 START= 100000 STOPA= 100400 STEPW= 200", {{1, 1}})));
  EXPECT_TRUE(looksLike(mxpFile("start= 100000 stopa= 100400 stepw= 200", {{1, 1}})));
  EXPECT_FALSE(looksLike(mxpFile("start= 100000 stopa= 100400", {{1, 1}})));
  EXPECT_FALSE(looksLike(mxpFile("start= 100000 stopa= 100400 stepw= 200", {})));
  EXPECT_FALSE(looksLike("start= 100000 stopa= 100400 stepw= 200"));
}

TEST_F(Mxp18, AShortFileOrAZeroStepFailsAndKeepsThePattern) {
  session.pattern = ramp(2, 1, 1, [](long) { return 1.0; });
  // This range calls for 3 records and the file has one.
  open(readerOf("mxp18"), mxpFile("start= 100000 stopa= 100400 stepw= 200", {{1, 1}}));
  EXPECT_EQ(ui.lines().back(), "An error has occured...");
  open(readerOf("mxp18"), mxpFile("start= 100000 stopa= 100400 stepw= 0", {{1, 1}}));
  EXPECT_EQ(ui.lines().back(), "An error has occured...");
  open(readerOf("mxp18"), "too short");
  EXPECT_EQ(ui.lines().back(), "An error has occured...");
  EXPECT_EQ(session.pattern.nPoints, 2);
  // A successful read sets haveX, so false shows that the old pattern is still there.
  EXPECT_FALSE(session.pattern.haveX);
}

}  // namespace
}  // namespace difral
