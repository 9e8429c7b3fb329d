/*
 * Checks that clean rewrites a text file with plain blanks and CR LF line ends, then sends three
 * points through four instrument formats and back with convert and info.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_commands.h"
#include "support/temp_dir.h"

namespace difral::cli {
namespace {

TEST(CliClean, CopiesAUnixFileLineByLineWithBlanksForOddCharacters) {
  testing::TempDir dir;
  std::ostringstream out, err;
  // The literal is split after \xa0 because a hex escape takes in all hex digits that follow, so
  // the 120 would become part of the character.
  const auto in = dir.write("unix.dat",
                            "10\t100\n10.02\xa0"
                            "120\n");
  ASSERT_EQ(runCli({"clean", in.string(), dir.file("clean.dat").string()}, out, err), kOk);
  // The tab and the byte 0xa0 each turn into one blank, and each LF into CR LF.
  EXPECT_EQ(dir.read("clean.dat"), "10 100\r\n10.02 120\r\n");
  EXPECT_NE(err.str().find("This new file has 2 line(s)."), std::string::npos);
  EXPECT_EQ(
      runCli({"clean", dir.file("missing.dat").string(), dir.file("x.dat").string()}, out, err),
      kFailed);
  EXPECT_EQ(runCli({"clean", in.string()}, out, err), kUsage);
}

// The instrument formats through their ids: each writer's file read back by its reader.
TEST(CliClean, InstrumentFormatIdsConvertBothWays) {
  testing::TempDir dir;
  std::ostringstream out, err;
  const auto in = dir.write("in.txt", "10 100\n10.02 120\n10.04 130\n");
  for (const char* id : {"udf", "siemens", "scintag", "cpi"}) {
    const auto mid = dir.file(std::string("mid.") + id).string();
    ASSERT_EQ(runCli({"convert", "--quiet", "--from", "free-xy", "--to", id, "--start", "10",
                      "--step", "0.02", in.string(), mid},
                     out, err),
              kOk)
        << id << err.str();
    // The streams serve all four formats, so the old text is dropped before this format's report
    // is searched.
    out.str("");
    ASSERT_EQ(runCli({"info", "--from", id, mid}, out, err), kOk) << id;
    EXPECT_NE(out.str().find("points: 3\n"), std::string::npos) << id << out.str();
  }
}

}  // namespace
}  // namespace difral::cli
