/*
 * Drives a report pad through appending, clearing and overflowing, with the clock held at one
 * moment so that dated texts can be compared whole. On overflow, a full pad writes its text to a
 * log file, replaces it with a dated notice and refuses the new line. Log and pad text are both
 * compared, since the rescue changes both.
 */
#include "app/report_pad.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral {
namespace {

struct FixedNow : ::testing::Test {
  FixedNow() { text::setNowForTests("2026-12-22 09:35:20"); }
  ~FixedNow() override { text::setNowForTests(std::nullopt); }
};

using ReportPadTest = FixedNow;

TEST_F(ReportPadTest, AppendsLinesWithCrLf) {
  ReportPad pad;
  pad.append("one");
  pad.append("two\r\nthree");
  EXPECT_EQ(pad.text(), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(ReportPadTest, ClearLeavesOneDatedLine) {
  ReportPad pad;
  pad.append("something");
  pad.clear();
  EXPECT_EQ(pad.text(), "report deleted 2026-12-22 09:35:20\r\n");
}

TEST_F(ReportPadTest, AFullPadIsRescuedOnceAndStartsAgain) {
  testing::TempDir dir;
  const auto log = dir.file("rpbavkup.dat");
  ReportPad pad(40, log);
  EXPECT_TRUE(pad.append("0123456789"));
  EXPECT_TRUE(pad.append("0123456789"));
  // Each stored line takes 12 characters with its CR LF, so 24 of 40 are used. This one needs 33
  // more, and it ends up neither in the log nor in the pad.
  EXPECT_FALSE(pad.append("this line does not fit any more"));
  EXPECT_EQ(dir.read("rpbavkup.dat"), "0123456789\r\n0123456789\r\n\r\n");
  EXPECT_EQ(pad.text(),
            "2026-12-22 09:35:20\r\nAn error has occured. Report appended to rpbavkup.dat");
  // The next append goes to the new, short text.
  pad.setText("x");
  EXPECT_TRUE(pad.append("y"));
  EXPECT_EQ(pad.text(), "xy\r\n");
  EXPECT_EQ(dir.read("rpbavkup.dat"), "0123456789\r\n0123456789\r\n\r\n");
}

}  // namespace
}  // namespace difral

namespace difral {
namespace {

TEST_F(ReportPadTest, AFolderThatTakesNoLogRescuesIntoTheTemporaryFolder) {
  testing::TempDir dir;
  // The name borrows the unique folder name, because the fallback lands in the temporary folder
  // shared with other runs.
  const auto name = "rpbavkup-" + dir.path().filename().string() + ".dat";
  ReportPad pad(20, dir.file("no such folder") / name);
  pad.append("0123456789");
  EXPECT_FALSE(pad.append("does not fit"));
  const auto fallback = std::filesystem::temp_directory_path() / name;
  EXPECT_EQ(pad.text(),
            "2026-12-22 09:35:20\r\nAn error has occured. Report appended to " + fallback.string());
  std::ifstream in(fallback, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "0123456789\r\n\r\n");
  // The fallback file lies outside dir, so it is removed by hand.
  std::filesystem::remove(fallback);
}

}  // namespace
}  // namespace difral
