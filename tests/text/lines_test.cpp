#include "text/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace difral::text {
namespace {

std::vector<std::string> allLines(std::string_view bytes) {
  LineCursor cursor(bytes);
  std::vector<std::string> out;
  while (!cursor.atEnd()) out.emplace_back(cursor.next());
  return out;
}

TEST(Lines, EveryLineEndOfEverySystemEndsALine) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"", {}},
      {"last without end", {"last without end"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(allLines(c.bytes), c.lines) << c.bytes;
    EXPECT_EQ(countLines(c.bytes), static_cast<long>(c.lines.size())) << c.bytes;
  }
}

TEST(Lines, CountsBeyondSixteenBits) {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += "1\n";
  EXPECT_EQ(countLines(bytes), 100000);
}

TEST(Lines, SkipStopsAtTheEndAndIgnoresNegativeCounts) {
  LineCursor cursor("a\nb\n");
  EXPECT_EQ(cursor.skip(-3), 0);
  EXPECT_EQ(cursor.skip(5), 2);
  EXPECT_TRUE(cursor.atEnd());
}

}  // namespace
}  // namespace difral::text
