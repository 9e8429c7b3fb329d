/*
 * Runs convert with --out-dir over several inputs and checks the report, the output names and the
 * exit code. An input gives one tab-separated line with its path, the format read, the number of
 * points and the outcome, and a last line adds up the converted, skipped and failed ones.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_commands.h"
#include "support/temp_dir.h"

namespace difral::cli {
namespace {

// The range 10.00 to 10.04 in steps of 0.02 makes three points, which match the three counts and
// give the 3 in the report lines.
const char* kUdf =
    "SampleIdent,Quartz,/\r\nDataAngleRange,  10.0000,  10.0400,/\r\n"
    "ScanStepSize,   0.020,/\r\nRawScan\r\n  152,  149,  160/\r\n";

TEST(CliBatch, OneLineAnInputInOrderThenTheSummary) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.file("a"));
  std::filesystem::create_directories(dir.file("b"));
  // The output folder has to exist beforehand: convert fails on a missing one, as the UsageErrors
  // test shows.
  std::filesystem::create_directories(dir.file("out"));
  const auto first = dir.write("a/scan.txt", kUdf).string();
  const auto second = dir.write("b/scan.udf", kUdf).string();
  const auto broken = dir.write("broken.dat", "some words\nmore words\n").string();
  const auto out = dir.file("out").string();
  std::ostringstream stdOut, stdErr;
  // One input that cannot be read makes the whole run return kFailed, yet the other two are still
  // converted.
  EXPECT_EQ(runCli({"convert", "--to", "siemens", "--out-dir", out, first, second, broken}, stdOut,
                   stdErr),
            kFailed);
  const std::string lines = stdOut.str();
  const std::string failed = broken +
                             "\t-\t-\tfailed: The format of broken.dat cannot be told "
                             "apart: it may be Dbws file (dbws), LHPM file (lhpm), ";
  ASSERT_TRUE(lines.starts_with(first + "\tudf\t3\tok\n" + second + "\tudf\t3\tok\n" + failed))
      << lines;
  EXPECT_TRUE(
      lines.ends_with(". Choose one of them to read it.\n2 converted, 0 skipped, 1 failed\n"))
      << lines;
  EXPECT_TRUE(std::filesystem::exists(dir.file("out/scan.uxd")));
  // Both inputs are named scan, so the second output gets a number instead of overwriting the
  // first.
  EXPECT_TRUE(std::filesystem::exists(dir.file("out/scan-2.uxd")));

  // Again: the outputs exist, which is no failure.
  stdOut.str("");
  // The second input is skipped as well, so the numbering comes out the same on a repeated run;
  // otherwise it would end up in a new file. A skipped input shows dashes for format and points
  // even with --from given.
  EXPECT_EQ(runCli({"convert", "--from", "udf", "--to", "siemens", "--out-dir", out, first, second},
                   stdOut, stdErr),
            kOk);
  EXPECT_EQ(stdOut.str(), first + "\t-\t-\tskipped: exists\n" + second +
                              "\t-\t-\tskipped: exists\n0 converted, 2 skipped, 0 failed\n");
  stdOut.str("");
  EXPECT_EQ(
      runCli({"convert", "--force", "--to", "siemens", "--out-dir", out, first}, stdOut, stdErr),
      kOk);
  EXPECT_EQ(stdOut.str(), first + "\tudf\t3\tok\n1 converted, 0 skipped, 0 failed\n");
}

TEST(CliBatch, UsageErrors) {
  testing::TempDir dir;
  std::ostringstream stdOut, stdErr;
  const auto out = dir.path().string();
  EXPECT_EQ(runCli({"convert", "--to", "xy", "--out-dir", out}, stdOut, stdErr), kUsage);
  EXPECT_EQ(runCli({"convert", "--to", "nonsense", "--out-dir", out, "f"}, stdOut, stdErr), kUsage);
  // Here --force comes without --out-dir, which is refused as a usage error.
  EXPECT_EQ(runCli({"convert", "--force", "--to", "xy", "a", "b"}, stdOut, stdErr), kUsage);
  // The words are valid and the folder is what is missing, hence kFailed and not kUsage.
  EXPECT_EQ(runCli({"convert", "--to", "xy", "--out-dir", out + "/missing", "f"}, stdOut, stdErr),
            kFailed);
}

}  // namespace
}  // namespace difral::cli
