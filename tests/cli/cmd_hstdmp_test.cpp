/*
 * Checks that hstdmp finds the table in a listing and writes it to _hstdmp.dat in the listing's
 * folder, and that a file without such data fails.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_commands.h"
#include "support/temp_dir.h"

namespace difral::cli {
namespace {

TEST(CliHstdmp, WritesTheTableBesideTheListing) {
  testing::TempDir dir;
  std::ostringstream out, err;
  std::string lst = "Program HSTDMP\r\n";
  for (int i = 0; i < 10; ++i) lst += " heading\r\n";
  const auto file = dir.write("run.lst", lst + "    1   1  10.000  152.0\r\n");
  ASSERT_EQ(runCli({"hstdmp", file.string()}, out, err), kOk);
  const std::string table = dir.read("_hstdmp.dat");
  EXPECT_EQ(table.rfind("Program HSTDMP detected in the file: " + file.string() + "\r\n", 0), 0u);
  // Of the listing's row the leading 1 and 1 are dropped; 10.000 and 152.0 are kept.
  EXPECT_TRUE(table.ends_with("Rf2   \r\n  10.000  152.0\r\n")) << table;
  const auto none = dir.write("none.lst", "nothing here\r\n");
  EXPECT_EQ(runCli({"hstdmp", none.string()}, out, err), kFailed);
  EXPECT_NE(err.str().find("HSTDMP data not found."), std::string::npos);
}

}  // namespace
}  // namespace difral::cli
