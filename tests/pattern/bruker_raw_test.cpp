/*
 * Builds small RAW4 files in memory and checks the pattern that readBrukerRaw4 makes of them, the
 * number of ranges it finds, and the report that readBrukerRawFile writes on top. The helper raw4
 * supplies the bytes: a whole file as it stands, or a further range once its first 61 bytes are
 * cut off. Broken files are made by damaging such bytes. The last test compares a measured file
 * with an exported text copy point by point, and is skipped when the data folder is absent.
 */
#include "pattern/bruker_raw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "pattern/format.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "text/free_field.h"

namespace difral {
namespace {

// A version 4 file of `counts` points: no records of the file, one range without records.
std::string raw4(double start, double step, float stepTime, const std::vector<float>& counts) {
  // 61 bytes of file header and 160 of range header, all zero until set, so a field not written
  // below reads as zero. Three counts make a file of 221 + 12 = 233 bytes.
  std::string bytes(61 + 160, '\0');
  std::memcpy(bytes.data(), "RAW4.00", 7);
  // Copies bytes instead of storing through a typed pointer, because offsets such as 61 + 72 = 133
  // are not aligned for a double.
  auto put = [&bytes](std::size_t at, const void* value, std::size_t size) {
    std::memcpy(bytes.data() + at, value, size);
  };
  const std::uint32_t n = static_cast<std::uint32_t>(counts.size());
  put(61 + 4, &n, 4);
  put(61 + 72, &start, 8);
  put(61 + 80, &step, 8);
  put(61 + 92, &stepTime, 4);
  for (float c : counts) bytes.append(reinterpret_cast<const char*>(&c), 4);
  return bytes;
}

TEST(BrukerRaw4, ReadsTheRangeAsCountsPerSecond) {
  // Counts are divided by the step time: 4, 6 and 1 over 2 s give 2, 3 and 0.5. Points are
  // numbered from 1, so the last x is 10 + 2 * 0.5 = 11.
  const Pattern p = readBrukerRaw4(raw4(10.0, 0.5, 2.0f, {4, 6, 1}));
  ASSERT_EQ(p.nPoints, 3);
  EXPECT_DOUBLE_EQ(p.xData[1], 10.0);
  EXPECT_DOUBLE_EQ(p.xData[3], 11.0);
  EXPECT_DOUBLE_EQ(p.xEnd, 11.0);
  EXPECT_DOUBLE_EQ(p.yData[1], 2.0);
  EXPECT_DOUBLE_EQ(p.yData[2], 3.0);
  EXPECT_DOUBLE_EQ(p.yData[3], 0.5);
  EXPECT_TRUE(p.haveX && p.haveRange && p.haveData);
  EXPECT_DOUBLE_EQ(p.measurement.stepTime, 2.0);
}

TEST(BrukerRaw4, AFileOfSeveralRangesIsReadForItsFirstAndTheReportSaysSo) {
  // Each further range as the first one is laid out: its header, then its counts.
  auto range = [](double start, const std::vector<float>& counts) {
    // Dropping the 61 bytes of file header leaves a range that can be appended directly to a file.
    return raw4(start, 0.5, 1.0f, counts).substr(61);
  };
  struct Case {
    std::string bytes;
    long ranges;
  };
  const std::string one = raw4(10.0, 0.5, 2.0f, {4, 6, 1});
  const Case cases[] = {
      {one, 1},
      {one + range(20.0, {1, 2}), 2},
      {one + range(20.0, {1, 2}) + range(30.0, {5}), 3},
      // Bytes after the last range that are not one are not counted.
      {one + range(20.0, {1, 2}) + std::string(170, '\0'), 2},
  };
  for (const Case& c : cases) {
    long ranges = 0;
    const Pattern p = readBrukerRaw4(c.bytes, &ranges);
    EXPECT_EQ(ranges, c.ranges);
    // Whatever follows the first range, the pattern stays the same: three points, the last one 1 /
    // 2.0 = 0.5. The assertion stops the test before yData[3] is read from a shorter array.
    ASSERT_EQ(p.nPoints, 3);
    EXPECT_DOUBLE_EQ(p.yData[3], 0.5);
    testing::ScriptedUi ui;
    readBrukerRawFile({"three.raw", c.bytes}, ui);
    const std::string line =
        "The file holds " + std::to_string(c.ranges) + " ranges; the first one was read.";
    // Comparing two truth values checks both directions: the line must be there for two or more
    // ranges and must be missing for one.
    EXPECT_EQ(ui.reportText().find(line) != std::string::npos, c.ranges > 1) << ui.reportText();
  }
}

TEST(BrukerRaw4, RefusesBrokenFiles) {
  // The header still declares three counts, but only 10 of their 12 bytes are left.
  std::string cut = raw4(10.0, 0.5, 2.0f, {4, 6, 1});
  cut.resize(cut.size() - 2);
  std::string noTime = raw4(10.0, 0.5, 0.0f, {4});
  std::string longRecords = raw4(10.0, 0.5, 1.0f, {4});
  // Goes into the file header at offset 56. At 1073741824 it far exceeds the 225 bytes of this
  // file, and the reader has to refuse it.
  const std::uint32_t huge = 1u << 30;
  std::memcpy(longRecords.data() + 56, &huge, 4);
  // The first entry carries another version mark; the last has the right mark and nothing after
  // it, so even the headers are missing.
  for (const std::string& bytes :
       {std::string("RAW3.00"), cut, noTime, longRecords, std::string("RAW4.00")}) {
    EXPECT_THROW(readBrukerRaw4(bytes), FormatFailure);
  }
}

TEST(BrukerRaw4, TheRealFileMatchesTheInstrumentSoftwaresExport) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "../shared/realdata is absent";
  const auto dir = folder / "formats" / "bruker_raw";
  std::ifstream raw(dir / "Si_Cu_sputter_exported_v4.raw", std::ios::binary);
  std::stringstream bytes;
  bytes << raw.rdbuf();
  testing::ScriptedUi ui;
  const std::string file = bytes.str();
  const Pattern p = readBrukerRawFile({"Si_Cu_sputter_exported_v4.raw", file}, ui);
  EXPECT_NE(ui.reportText().find("read as Bruker RAW version 4"), std::string::npos);

  std::ifstream exported(dir / "Si_Cu_sputter_exported_v4.EVA-export.xy", std::ios::binary);
  std::string line;
  std::getline(exported, line);  // the header line
  long i = 0;
  while (std::getline(exported, line)) {
    text::FreeFieldReader fields(line);
    const double x = fields.readNumber(), y = fields.readNumber();
    ++i;
    ASSERT_LE(i, p.nPoints);
    // The export prints 15 digits; the file holds the counts in single precision.
    ASSERT_NEAR(p.xData[i], x, 1e-13 * std::abs(x)) << "point " << i;
    // The relative part is about one unit of single precision (2^-23 is 1.19e-7). The small
    // absolute part keeps the tolerance above zero where the intensity itself is zero.
    ASSERT_NEAR(p.yData[i], y, 1.2e-7 * std::abs(y) + 1e-12) << "point " << i;
  }
  // The loop only catches an export longer than the pattern; this catches one that ends early.
  EXPECT_EQ(i, p.nPoints);
  EXPECT_EQ(p.nPoints, 17851);
  EXPECT_EQ(p.measurement.anode, "Cu");
  EXPECT_NEAR(p.measurement.wavelength, 1.5406, 1e-7);
  EXPECT_EQ(p.title, "Integrate frame Si_Cu_sputter_001.gfrmwith cursor Slice Cursor #1");
}

}  // namespace
}  // namespace difral
