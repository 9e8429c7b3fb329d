// Every writer's file reads back with our own reader to the same points, to the digits written:
// the points read are the ones saved, rounded as the format writes them, and a second write and
// read of them gives exactly the same points again.
#include <gtest/gtest.h>

#include <cmath>

#include "format_io.h"

namespace difral {
namespace {

using testing::FormatIo;
using testing::readerOf;
using testing::writerOf;

struct RoundTrip {
  std::string_view writer;
  std::string_view reader;
  double xTolerance;  // half the last X digit written
  double yTolerance;  // half the last intensity digit written
};

// The X of point i, whether the reader gave X values or a range.
double xOf(const Pattern& p, long i) {
  return p.haveX ? p.xData[static_cast<std::size_t>(i)]
                 : p.xStart + static_cast<double>(i - 1) * p.xStep;
}

struct WriterRoundTrip : FormatIo {
  static Pattern saved() {
    Pattern p = ramp(11, 10, 0.02, [](long i) { return 100.0 + 37.25 * static_cast<double>(i); });
    p.xData.assign(12, 0.0);
    for (long i = 1; i <= 11; ++i) p.xData[i] = 10 + 0.02 * static_cast<double>(i - 1);
    p.haveX = true;
    return p;
  }
  // Writes the session's pattern and reads the file back into the session.
  void writeAndRead(const RoundTrip& c, std::string_view name) {
    // A reader that leaves the range unmarked has it asked again by a writer that needs it.
    const Pattern& p = session.pattern;
    const CheckFlags check = writerOf(c.writer).check;
    if (!p.haveRange && (check.needRange || (check.needX && !p.haveX)))
      ui.answerMessage(kRangeMessage, Answer::Ok)
          .answerInput("Enter initial 2 theta", "10")
          .answerInput("Enter step 2 theta", "0.02");
    ASSERT_FALSE(save(writerOf(c.writer), name).empty()) << ui.reportText();
    ui.answerFile(dir.file(name));
    openCommand(readerOf(c.reader), session, ui);
  }
  static constexpr const char* kRangeMessage =
      "I don't have the x data range. You have to enter the start 2 theta value and step.";
};

TEST_F(WriterRoundTrip, EveryWriterReadsBackWithItsReader) {
  const RoundTrip table[] = {
      {"dbws", "dbws", 5e-5, 0.5},
      {"gsas-esd", "gsas-esd", 5e-5, 0.5},
      {"gsas-std", "gsas-std", 5e-5, 0.5},
      {"lhpm", "lhpm", 5e-5, 0.5},
      {"udf", "udf", 5e-5, 0.5},
      {"riet7", "riet7", 5e-5, 0.5},
      {"scintag", "scintag", 5e-5, 0.5},
      {"siemens", "siemens", 5e-5, 0.5},
      {"cpi", "cpi", 5e-5, 0.5},
      {"wppf1", "wppf", 5e-5, 0.5},
      {"wppf2", "wppf", 5e-5, 0.5},
      {"y", "y", 0, 5e-6},
      {"xy", "xy", 5e-4, 5e-6},
      {"xyz", "xyz", 5e-4, 5e-6},
      {"xye", "xye", 1e-12, 1e-12},
      {"dplot", "dplot", 5e-4, 5e-6},
  };
  // Every writer of the registry is in the table.
  std::size_t writers = 0;
  for (const auto& f : formats()) writers += f.writer != nullptr;
  EXPECT_EQ(writers, std::size(table));

  for (const RoundTrip& c : table) {
    SCOPED_TRACE(std::string(c.writer));
    session = Session{};
    session.pattern = saved();
    writeAndRead(c, "first.dat");
    const Pattern first = session.pattern;
    ASSERT_EQ(first.nPoints, 11) << ui.reportText();
    const Pattern original = saved();
    for (long i = 1; i <= 11; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (c.xTolerance > 0) {
        EXPECT_NEAR(xOf(first, i), xOf(original, i), c.xTolerance) << i;
      }
      EXPECT_NEAR(first.yData[k], original.yData[k], c.yTolerance) << i;
    }
    writeAndRead(c, "second.dat");
    const Pattern& second = session.pattern;
    ASSERT_EQ(second.nPoints, 11) << ui.reportText();
    for (long i = 1; i <= 11; ++i) {
      EXPECT_EQ(xOf(second, i), xOf(first, i)) << i;
      EXPECT_EQ(second.yData[static_cast<std::size_t>(i)], first.yData[static_cast<std::size_t>(i)])
          << i;
    }
    EXPECT_TRUE(ui.finished());
  }
}

// A file of "&X, Y - ascii" opens with "&X, Y - free ascii" whatever the header settings say:
// its title line is not read as points.
TEST_F(WriterRoundTrip, OurXYFileOpensAsFreeAscii) {
  session.pattern = saved();
  const std::string written = save(writerOf("xy"), "quartz.xy");
  ASSERT_FALSE(written.empty());
  session = Session{};
  ui.clearReport();
  ui.answerFile(dir.file("quartz.xy"));
  openCommand(readerOf("free-xy"), session, ui);
  ASSERT_EQ(session.pattern.nPoints, 11);
  EXPECT_EQ(session.pattern.xData[11], 10.2);
  EXPECT_EQ(session.pattern.yData[1], 137.25);
  const auto lines = ui.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "The first line is a title line of Difral 2.0; it is not read as data."),
            lines.end());
}

}  // namespace
}  // namespace difral
