// The reader frame's rules that hold for every format: a read that gives no point is a failed
// read, and a file that cannot be opened says which and why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>

#include "format_io.h"
#include "pattern/detect_commands.h"

namespace difral {
namespace {

using testing::readerOf;

struct FormatFrames : testing::FormatIo {
  // A pattern of two points, as loaded before the read under test.
  void loadTwoPoints() {
    open(readerOf("free-xy"), "10 100\n10.02 120\n");
    ui.clearReport();
  }
};

TEST_F(FormatFrames, AReadThatGivesNoPointFailsAndKeepsTheLoadedPattern) {
  struct Case {
    const ReaderInfo* reader;
    std::string_view bytes;
  };
  for (const Case& c : {Case{&readerOf("free-xy"), ""}, Case{&readerOf("free-y"), "\r\n  \r\n"},
                        Case{&readerOf("free-xyz"), "\n"}, Case{&readerOf("line-y"), ""}}) {
    loadTwoPoints();
    open(*c.reader, c.bytes);
    const auto lines = ui.lines();
    EXPECT_EQ(lines.back(), "The file holds no data.");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Done..."), 0);
    EXPECT_EQ(session.pattern.nPoints, 2);
    EXPECT_TRUE(session.pattern.haveX && session.pattern.haveData);
    EXPECT_EQ(session.pattern.yData[2], 120);
  }
}

TEST_F(FormatFrames, AFileThatCannotBeOpenedNamesItselfAndTheReason) {
  loadTwoPoints();
  const auto missing = dir.file("missing.xy");
  EXPECT_FALSE(readPatternFile(readerOf("free-xy"), missing, session, ui));
  const auto lines = ui.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "An error has occured.");
  EXPECT_EQ(lines[1], "cannot open " + missing.string() + ": No such file or directory");
  EXPECT_EQ(session.pattern.nPoints, 2);
  // The same for a file opened by its content, as `difral2 FILE` opens it.
  ui.clearReport();
  EXPECT_EQ(openDetectedFile(missing, session, ui), nullptr);
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{"An error has occured.", "cannot open " + missing.string() +
                                                                   ": No such file or directory"}));
  EXPECT_EQ(session.pattern.nPoints, 2);
}

// A reader that cuts its own file short before it looks at the bytes, as a file shrinking
// under a read does; the pattern's one point is the sum of the bytes it was given.
Pattern readWhileTruncating(const ReadRequest& rq, Ui&) {
  if (::truncate(rq.path.c_str(), 0) != 0) throw std::runtime_error("truncate");
  Pattern p;
  p.allocate(1, false, true, false);
  p.yData[1] = std::accumulate(rq.bytes.begin(), rq.bytes.end(), 0.0,
                               [](double s, char c) { return s + static_cast<unsigned char>(c); });
  p.haveData = true;
  return p;
}

const ReaderInfo kTruncatingReader{{}, readWhileTruncating, "failed", false};

TEST_F(FormatFrames, AFileThatShrinksDuringTheReadKeepsTheBytesRead) {
  const std::string bytes(1 << 20, '\x01');
  const auto pattern = readPatternFile(kTruncatingReader, dir.write("big.xy", bytes), session, ui);
  ASSERT_TRUE(pattern);
  EXPECT_EQ(pattern->yData[1], static_cast<double>(bytes.size()));
}

TEST_F(FormatFrames, AnythingButARegularFileIsRefusedWithTheReason) {
  for (const char* odd : {"/dev/zero", "/tmp"}) {
    EXPECT_FALSE(readPatternFile(kTruncatingReader, odd, session, ui));
    EXPECT_EQ(ui.lines().back(),
              std::string(odd) + " is not a regular file; only regular files are read.");
  }
}

}  // namespace
}  // namespace difral
