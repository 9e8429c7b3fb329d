/*
 * Checks how the reflist command turns .rfl records into the fixed columns of an .hkl file: three
 * indices of 4 characters, two values of 8 and a batch number of 4. Successive runs append to the
 * same output, so the expected text grows from one run to the next. A record that is cut short or
 * a value wider than its column ends the run with kFailed.
 */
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
  // The eighth and ninth numbers of a record are written without decimals, 84.6 as 85. and 2.2 as
  // 2., and the closing zero record keeps batch 0 even under --batch 3.
  EXPECT_EQ(dir.read("out.hkl"),
            "   1   2   3     85.      2.   3\r\n   0   0   0      0.      0.   0\r\n"
            "   1   2   3     85.      2.   0\r\n   0   0   0      0.      0.   0\r\n");
  const auto cut = dir.write("cut.rfl", "1 2 3 0 0\r\n");
  EXPECT_EQ(runCli({"reflist", cut.string(), hkl}, out, err), kFailed);
  EXPECT_NE(err.str().find("Probably finished the job..."), std::string::npos);
}

// A value wider than its column would shift every column after it: the run is refused, says
// which value, and leaves the output as it was.
TEST(CliReflist, AValueTooWideForItsColumnWritesNothing) {
  testing::TempDir dir;
  const auto hkl = dir.write("out.hkl", "   9   9   9      1.      1.   1\r\n");
  struct Case {
    std::string records;
    std::string batch;
    std::string message;
  } cases[] = {
      {"1 2 3 0 0 0 0 84.6 2.2 0 0\r\n", "10000",
       "The batch number 10000 of reflection 1 2 3 does not fit the 4 characters of its field "
       "in the .hkl file."},
      {"1 2 3 0 0 0 0 84.6 2.2 0 0\r\n", "-1000",
       "The batch number -1000 of reflection 1 2 3 does not fit the 4 characters of its field "
       "in the .hkl file."},
      {"1 2 3 0 0 0 0 5 1 0 0\r\n1 12345 3 0 0 0 0 5 1 0 0\r\n", "1",
       "The k 12345 of reflection 1 12345 3 does not fit the 4 characters of its field in the "
       ".hkl file."},
      {"1 2 3 0 0 0 0 12345678 2.2 0 0\r\n", "1",
       "The Fo^2 12345678. of reflection 1 2 3 does not fit the 8 characters of its field in the "
       ".hkl file."},
  };
  // The minus sign and the trailing point count towards the width: -1000 takes 5 characters and
  // 12345678. takes 9. In the case with k = 12345 the record before it is good, yet it must not
  // reach the output either.
  for (const Case& c : cases) {
    std::ostringstream out, err;
    const auto rfl = dir.write("a.rfl", c.records);
    EXPECT_EQ(runCli({"reflist", "--batch", c.batch, rfl.string(), hkl.string()}, out, err),
              kFailed)
        << c.message;
    EXPECT_NE(err.str().find("Probably finished the job...\n" + c.message), std::string::npos)
        << err.str();
    EXPECT_EQ(dir.read("out.hkl"), "   9   9   9      1.      1.   1\r\n");
  }
}

}  // namespace
}  // namespace difral::cli
