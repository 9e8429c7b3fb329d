/*
 * Checks how bytes are split into lines, by three routes that must agree: LineCursor, countLines
 * and forEachLineStart. Fixed cases state the rules, then random buffers are compared with a plain
 * byte-by-byte splitter written in the test. The block compare beneath is checked against its
 * word-based twin, and the cursor's skip for its limits.
 */
#include "text/lines.h"
#include "text/word_scan.h"

#include <gtest/gtest.h>

#include <random>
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

// CR, LF and CRLF each end one line, but LF followed by CR is two ends, so "a\n\rb" has an empty
// line in the middle. Bytes after the last end form a line of their own, and an empty buffer has
// none.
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

// Lines are found eight and sixteen bytes at a time: every mix of ends at every place of a
// word or block, against the rule taken one byte at a time.
TEST(Lines, EndsAtAnyPlaceOfAWordAreFound) {
  std::mt19937 random(8);
  // The order matters: the letters come first, so an offset of 2 leaves them out.
  const char alphabet[] = {'a', 'b', ' ', '\r', '\n'};
  for (int trial = 0; trial < 3000; ++trial) {
    std::string bytes(random() % 70, 'a');
    // Odd trials draw from all five characters; even ones draw from the blank, CR and LF alone,
    // which crowds the line ends together.
    for (char& c : bytes) c = alphabet[random() % (trial % 2 ? 5 : 3) + (trial % 2 ? 0 : 2)];
    std::vector<std::string> expected;
    std::vector<std::size_t> starts;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // A line starts at the first byte, after an LF, or after a CR that no LF follows. In
      // "a\r\nb" the starts are 0 and 3; offset 2 is the second half of an end.
      if (line.empty() && (i == 0 || bytes[i - 1] == '\n' ||
                           (bytes[i - 1] == '\r' && bytes[i] != '\n')))
        starts.push_back(i);
      // The CR has already closed this line; handling its LF too would add an empty one.
      if (bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r') continue;
      if (bytes[i] == '\r' || bytes[i] == '\n') {
        expected.push_back(line);
        line.clear();
      } else {
        line += bytes[i];
      }
    }
    // An unfinished last line counts only if it has bytes: "a\n" is one line, "a\nb" two.
    if (!line.empty()) expected.push_back(line);
    EXPECT_EQ(allLines(bytes), expected) << bytes;
    EXPECT_EQ(countLines(bytes), static_cast<long>(expected.size())) << bytes;
    std::vector<std::size_t> visited;
    forEachLineStart(bytes, 0, [&visited](std::size_t start) { visited.push_back(start); });
    EXPECT_EQ(visited, starts) << bytes;
  }
}

// The sixteen-byte masks agree with the two-word ones of machines without a vector compare.
TEST(Lines, SixteenByteMasksAgreeWithTheWordOnes) {
  std::mt19937 random(16);
  char block[16];
  for (int trial = 0; trial < 2000; ++trial) {
    // At least about a quarter of the bytes are LF, so matches are frequent, and the rest cover
    // the whole byte range.
    for (char& c : block) c = static_cast<char>(random() % 4 == 0 ? '\n' : random() % 256);
    for (char c : {'\n', '\r', '\0', '\xff'})
      EXPECT_EQ(word::matches16(block, c), word::matches16ByWords(block, c)) << trial;
  }
}

TEST(Lines, CountsBeyondSixteenBits) {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += "1\n";
  // A 16-bit counter would wrap and give 100000 - 65536 = 34464.
  EXPECT_EQ(countLines(bytes), 100000);
}

TEST(Lines, SkipStopsAtTheEndAndIgnoresNegativeCounts) {
  LineCursor cursor("a\nb\n");
  // A negative count must not move the cursor either: the next call still passes both lines. The
  // result is the number of lines really skipped, 2 of the 5 asked for.
  EXPECT_EQ(cursor.skip(-3), 0);
  EXPECT_EQ(cursor.skip(5), 2);
  EXPECT_TRUE(cursor.atEnd());
}

}  // namespace
}  // namespace difral::text
