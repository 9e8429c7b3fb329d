/*
 * Builds small Philips RD and SD files in memory, opens them through the registered reader and
 * compares the session's pattern and the report with numbers worked out by hand. A stored word w
 * stands for w * w / 100 counts, and the number of points follows from start, end and step.
 * Patterns count from 1, so point i sits in yData[i] and slot 0 is filler. Two tests check against
 * xylib and skip themselves when its data folder or its xyconv tool is absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "format_io.h"
#include "xylib_reference.h"

namespace difral {
namespace {

using testing::FormatIo;
using testing::readerOf;

constexpr std::string_view kSep = "-------------------------------------------------";

// An RD/SD file: the version, the range doubles at bytes 215, 223, 231 and the words from 251
// (RD) or 811 (SD).
std::string rdFile(std::string_view version, double step, double start, double end,
                   const std::vector<std::uint16_t>& words) {
  // Byte positions count from 1, hence the first - 1 below. Any version other than V5, even an
  // unknown one, gets the RD layout.
  const std::size_t first = version == "V5" ? 811 : 251;
  std::string bytes(first - 1 + 2 * words.size(), '\0');
  std::memcpy(bytes.data(), version.data(), 2);
  auto putDouble = [&bytes](std::size_t at, double v) {
    // Going through an integer and shifting writes the low byte first, whatever the byte order of
    // the host.
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) bytes[at - 1 + i] = static_cast<char>(bits >> (8 * i));
  };
  putDouble(215, step);
  putDouble(223, start);
  putDouble(231, end);
  for (std::size_t k = 0; k < words.size(); ++k) {
    bytes[first - 1 + 2 * k] = static_cast<char>(words[k] & 0xFF);
    bytes[first + 2 * k] = static_cast<char>(words[k] >> 8);
  }
  return bytes;
}

using PhilipsRd = FormatIo;

TEST_F(PhilipsRd, ReadsTheSquaredWordsOfBothEndsInRdAndSdFiles) {
  for (auto [version, type] :
       {std::pair{"V3", "RD file"}, {"V5", "SD file"}, {"v3", "RD file"}, {"X1", "unknown "}}) {
    ui.clearReport();
    // The range gives (10.06 - 10) / 0.02 + 1 = 4 points, one per word. 0x00FF is 255 and gives
    // 650.25; a low byte taken as signed would turn it into -1 and give 0.01.
    open(readerOf("rd"), rdFile(version, 0.02, 10, 10.06, {0x0064, 0x8000, 3, 0x00FF}));
    const Pattern& p = session.pattern;
    ASSERT_EQ(p.nPoints, 4) << version;
    const std::vector<double> expected = {0, 100, 0.01 * 32768.0 * 32768.0, 0.09, 650.25};
    ASSERT_EQ(p.yData.size(), expected.size());
    for (std::size_t i = 1; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(p.yData[i], expected[i]);
    EXPECT_EQ(p.xStart, 10);
    EXPECT_EQ(p.xEnd, 10.06);
    EXPECT_EQ(p.xStep, 0.02);
    // The range alone places the points, so no X values are stored.
    EXPECT_TRUE(p.haveRange && p.haveData && !p.haveX);
    EXPECT_EQ(
        ui.lines(),
        (std::vector<std::string>{
            std::string(kSep), "binary file, RD/SD Philips APD ",
            "please be patient; it may take some time...",
            path("in.dat") + " open; this file is supposed to be a Philips RD or SD binary file",
            "Warning: only the data will be read (kV, mA, settings, ..ignored).",
            std::string("File type: ") + type, "4 points read..",
            "Done..." + std::string(testing::kNow)}));
  }
}

TEST(PhilipsRdCheck, WantsTheVersionAndAWholeHeader) {
  const auto looksLike = findFormat("rd")->looksLike;
  ASSERT_NE(looksLike, nullptr);
  for (std::string_view version : {"V3", "V5", "v3"})
    EXPECT_TRUE(looksLike(rdFile(version, 0.02, 10, 10.06, {1, 2, 3, 4}))) << version;
  // The reader opens an X1 file and reports its type as unknown, but the check used to recognise
  // files is stricter and refuses it.
  EXPECT_FALSE(looksLike(rdFile("X1", 0.02, 10, 10.06, {1, 2, 3, 4})));
  // A cut at 200 bytes ends before the step at byte 215.
  EXPECT_FALSE(looksLike(rdFile("V3", 0.02, 10, 10.06, {}).substr(0, 200)));
}

TEST_F(PhilipsRd, TenToNinetyByAFiftiethLoadsThePointAtNinety) {
  std::vector<std::uint16_t> words(4001, 10);
  // Points 1 to 4000 hold 10 and give 1, so reading 4 at index 4001 proves that the count did not
  // stop one short of (90 - 10) / 0.02 + 1.
  words.back() = 20;
  open(readerOf("rd"), rdFile("V3", 0.02, 10, 90, words));
  ASSERT_EQ(session.pattern.nPoints, 4001);
  EXPECT_EQ(session.pattern.yData[4001], 4);
}

TEST_F(PhilipsRd, ShortFilesAndZeroStepsFailAndKeepThePattern) {
  session.pattern = ramp(2, 1, 1, [](long) { return 1.0; });
  // The range asks for four points and the file holds three words.
  open(readerOf("rd"), rdFile("V3", 0.02, 10, 10.06, {1, 2, 3}));
  EXPECT_EQ(ui.lines().back(), "An error has occured: Input past end of file");
  // Here the data ends before the range can be read.
  open(readerOf("rd"), std::string(100, 'V'));
  EXPECT_EQ(ui.lines().back(), "An error has occured: Input past end of file");
  // The step divides the range to get the count, so zero must fail there.
  open(readerOf("rd"), rdFile("V3", 0, 10, 10.06, {1, 2, 3}));
  EXPECT_EQ(ui.lines().back(), "An error has occured: Division by zero");
  EXPECT_EQ(session.pattern.nPoints, 2);
  EXPECT_FALSE(ui.busy);
}

TEST_F(PhilipsRd, RealFilesHoldOneWordPerPointFromStartToEnd) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "no real data folder beside the project";
  for (const char* name : {"CPD-1A.RD", "MANNITOL.RD", "sdpd_sample2.rd"}) {
    const auto file = folder / "formats/philips_rd" / name;
    const auto reference = testing::readXylibText(file.string() + ".xylib.xy");
    ui.answerFile(file);
    openCommand(readerOf("rd"), session, ui);
    const Pattern& p = session.pattern;
    // Equal counts are asserted first because the loop indexes the reference by the pattern's
    // count.
    ASSERT_EQ(p.nPoints, static_cast<long>(reference.size())) << name;
    for (long i = 1; i <= p.nPoints; ++i) {
      const auto& [x, y] = reference[static_cast<std::size_t>(i - 1)];
      ASSERT_NEAR(p.xStart + (i - 1) * p.xStep, x, 1e-5) << name << " point " << i;
      // xylib keeps only the whole counts, and may lose one to rounding (1681 as 1680).
      ASSERT_NEAR(p.yData[i], y, 1.0) << name << " point " << i;
    }
  }
  // The converted file's compressed counts: 257^2 / 100.
  EXPECT_DOUBLE_EQ(session.pattern.yData[1], 660.49);
}

TEST_F(PhilipsRd, XylibReadsTheFilesWeBuildToTheSameNumbers) {
  if (!testing::haveXyconv()) GTEST_SKIP() << "xyconv (libxy-bin) is not installed";
  // From 20 to 21 by 0.25 makes five points, matching the five words. The word 7 gives 0.49, which
  // whole counts cannot hold, so the intensities below are compared within 1.
  const std::vector<std::uint16_t> words = {10, 100, 0x0064, 250, 7};
  dir.write("built.rd", rdFile("V3", 0.25, 20, 21, words));
  const auto read = testing::xyconvRead("philips_rd", dir.file("built.rd"));
  ASSERT_TRUE(read);
  ui.answerFile(dir.file("built.rd"));
  openCommand(readerOf("rd"), session, ui);
  ASSERT_EQ(static_cast<long>(read->size()), session.pattern.nPoints);
  for (long i = 1; i <= session.pattern.nPoints; ++i) {
    EXPECT_NEAR((*read)[i - 1].first, 20 + 0.25 * (i - 1), 1e-6);
    EXPECT_NEAR((*read)[i - 1].second, session.pattern.yData[i], 1.0);
  }
}

}  // namespace
}  // namespace difral
