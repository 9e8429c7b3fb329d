/*
 * Pins zone() padding with spaces to the next multiple of 14 columns, and now()'s 19-character
 * layout and test override.
 */
#include "text/print_line.h"

#include <gtest/gtest.h>

#include "text/clock.h"

namespace difral::text {
namespace {

TEST(PrintLine, ZonesStartEveryFourteenColumns) {
  EXPECT_EQ((PrintLine() << "a").zone().str().size(), 14u);
  EXPECT_EQ((PrintLine() << "abcdefghijklm").zone().str().size(), 14u);
  // Text already ending on a boundary gains a whole blank zone: 14 becomes 28.
  EXPECT_EQ((PrintLine() << "abcdefghijklmn").zone().str().size(), 28u);
  PrintLine line;
  line << "h";
  line.zone() << "k";
  line.zone();
  EXPECT_EQ(line.str(), "h             k             ");
}

TEST(Now, IsALocalDateAndTimeThatTestsCanFix) {
  const std::string real = now();
  ASSERT_EQ(real.size(), 19u);
  EXPECT_EQ(real[4], '-');
  EXPECT_EQ(real[10], ' ');
  EXPECT_EQ(real[13], ':');
  setNowForTests("2026-12-22 09:35:20");
  EXPECT_EQ(now(), "2026-12-22 09:35:20");
  // Resets the override so the fixed time doesn't reach later tests.
  setNowForTests(std::nullopt);
}

}  // namespace
}  // namespace difral::text
