#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_commands.h"
#include "support/temp_dir.h"

namespace difral::cli {
namespace {

TEST(CliReflist, AppendsTheRecordsWithTheBatchNumber) {
  testing::TempDir dir;
  std::ostringstream out, err;
  const auto rfl = dir.write("a.rfl", "1 2 3 0 0 0 0 84.6 2.2 0 0\r\n0 0 0\r\n");
  const auto hkl = dir.file("out.hkl").string();
  ASSERT_EQ(runCli({"reflist", "--batch", "3", rfl.string(), hkl}, out, err), kOk);
  ASSERT_EQ(runCli({"reflist", rfl.string(), hkl}, out, err), kOk);
  EXPECT_EQ(dir.read("out.hkl"),
            "   1   2   3     85.      2.   3\r\n   0   0   0      0.      0.   0\r\n"
            "   1   2   3     85.      2.   0\r\n   0   0   0      0.      0.   0\r\n");
  const auto cut = dir.write("cut.rfl", "1 2 3 0 0\r\n");
  EXPECT_EQ(runCli({"reflist", cut.string(), hkl}, out, err), kFailed);
  EXPECT_NE(err.str().find("Probably finished the job..."), std::string::npos);
}

}  // namespace
}  // namespace difral::cli
