/*
 * Exercises the sglist and assign commands on a silicon cell, from the command words to the exact
 * text on both output streams. Results go to standard output, while the space group, the limit and
 * the warnings go to standard error, so the two are checked apart. The fixture points TMPDIR at
 * its own folder before a test body runs and removes the variable afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "cli/cli_commands.h"
#include "support/temp_dir.h"

namespace difral::cli {
namespace {

using testing::TempDir;

// Each run's exchange folder goes below a folder of the test's own.
struct SpaceGroupCli : ::testing::Test {
  // dir is a member and so exists before this body runs, and it is destroyed after the
  // destructor's body has unset the variable. setenv copies the string, so the pointer need not
  // outlive the call.
  SpaceGroupCli() { ::setenv("TMPDIR", dir.path().c_str(), 1); }
  ~SpaceGroupCli() override { ::unsetenv("TMPDIR"); }

  int run(std::vector<std::string> words) {
    out.str("");
    err.str("");
    return runCli(words, out, err);
  }
  TempDir dir;
  std::ostringstream out, err;
};

const std::string kSilicon = "5.4309,5.4309,5.4309,90,90,90";

TEST_F(SpaceGroupCli, SglistPrintsTheGridRowsOrTheListing) {
  ASSERT_EQ(run({"sglist", "--cell", kSilicon, "--wavelength", "1.540562", "--symbol", "Fd-3m",
                 "--limit", "60", "--type", "cubic"}),
            kOk)
      << err.str();
  // The d values follow from the cell: 5.4309 / sqrt(3) = 3.1355 for 1 1 1. The next line, 4 0 0
  // near 69.1 degrees, lies beyond the limit of 60.
  EXPECT_EQ(out.str(), "1 1 1 3.1355 1\n2 2 0 1.9201 1\n3 1 1 1.6375 1\n2 2 2 1.5678 1\n");
  EXPECT_NE(err.str().find("space group F D -3 M\n"), std::string::npos);
  EXPECT_EQ(err.str().find("Warning"), std::string::npos);

  ASSERT_EQ(run({"sglist", "--cell", kSilicon, "--wavelength", "1.540562", "--symbol", "227",
                 "--limit", "60", "--raw"}),
            kOk);
  const std::string listing = out.str();
  EXPECT_EQ(listing.rfind(" title : ", 0), 0u);
  // The degree sign is the single byte B0, not a UTF-8 pair, and the raw listing ends its lines
  // with CR LF, so neither may be converted on the way out.
  EXPECT_NE(listing.find("    H   K   L  MULT   d(A)    2-theta(\xB0)\r\n"), std::string::npos);
  // Without --type the cell is taken as triclinic, which the symbol's system is not.
  EXPECT_NE(err.str().find("Warning: F D -3 M is cubic, the cell type is Triclinic.\n"),
            std::string::npos);
}

TEST_F(SpaceGroupCli, ChecksAndUsage) {
  EXPECT_EQ(run({"sglist", "--cell", kSilicon, "--wavelength", "1.540562", "--symbol", "P 1",
                 "--limit", "1"}),
            kFailed);
  EXPECT_NE(err.str().find("The 2 theta limit must be at least 2 degrees.\nError trap routine"),
            std::string::npos);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(run({"sglist", "--cell", kSilicon, "--wavelength", "1.540562", "--symbol", "P 1"}),
            kUsage);
  EXPECT_EQ(run({"sglist", "--cell", "5,5,5", "--wavelength", "1.54", "--symbol", "P 1", "--limit",
                 "50"}),
            kUsage);
  // The data file need not exist here, since the data type is refused as a usage error; with an
  // accepted type, below, the missing file gives kFailed.
  EXPECT_EQ(run({"assign", "--data", "x", "--datatype", "energy", "--cell", kSilicon,
                 "--wavelength", "1.54", "--symbol", "P 1"}),
            kUsage);
  EXPECT_EQ(run({"assign", "--data", dir.file("missing").string(), "--datatype", "d", "--cell",
                 kSilicon, "--wavelength", "1.54", "--symbol", "P 1"}),
            kFailed);
}

TEST_F(SpaceGroupCli, AssignIndexesTheSiliconLines) {
  // The lines show the accepted shapes: a value alone, a value with an intensity, and indices
  // before the value. A missing intensity counts as 1 and the blank line is skipped.
  const auto data = dir.write("si.txt", "28.443\r\n47.303 5\r\n\r\n0 0 0 56.123\r\n69.131\r\n");
  ASSERT_EQ(run({"assign", "--data", data.string(), "--datatype", "2theta", "--cell", kSilicon,
                 "--wavelength", "1.540562", "--symbol", "F D 3 M", "--type", "cubic"}),
            kOk)
      << err.str();
  // The d printed is that of the measured line, not of the cell: 69.131 gives 1.35769, while
  // 5.4309 / 4 would be 1.35773.
  EXPECT_EQ(out.str(), "1 1 1 3.13541 1\n2 2 0 1.92007 5\n3 1 1 1.63744 1\n4 0 0 1.35769 1\n");
  // d_min 1.35769 less 0.02 gives 2 theta 70.4, listed to 72: five reflections.
  EXPECT_NE(err.str().find("2 theta limit 72.0\n"), std::string::npos);
  // The fifth computed reflection is 2 2 2, which has no line in the data and so does not appear
  // in the output.
  EXPECT_NE(err.str().find("5 values computed. searching...\n"), std::string::npos);

  const auto bad = dir.write("bad.txt", "28.4 1 2\n");
  EXPECT_EQ(run({"assign", "--data", bad.string(), "--datatype", "2theta", "--cell", kSilicon,
                 "--wavelength", "1.540562", "--symbol", "F D 3 M"}),
            kFailed);
  EXPECT_NE(err.str().find("line 1: 1, 2, 4 or 5 numbers expected"), std::string::npos);
}

}  // namespace
}  // namespace difral::cli
