/*
 * Checks the XYE reader and writer on short texts, and the detection that picks the format. A
 * pattern read from a string is put in a session, passed through checkData with the writer's own
 * needs, written to a temporary folder and compared byte by byte.
 */
#include <gtest/gtest.h>

#include "pattern/detect.h"
#include "pattern/format.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace difral {
namespace {

Pattern read(std::string_view bytes) {
  testing::ScriptedUi ui;
  return findFormat("xye")->reader->read({"in.xye", bytes}, ui);
}

TEST(Xye, ReadsCommentsPointsAndDeviations) {
  // The first comment alone becomes the title, both kinds of line end are accepted, and the blank
  // line isn't a point.
  const Pattern p = read("# Quartz\r\n# more\n10 152 12.5\n\n10.02 149 12.25\n10.04 160 12.75\n");
  ASSERT_EQ(p.nPoints, 3);
  EXPECT_EQ(p.title, "Quartz");
  EXPECT_TRUE(p.haveX && p.haveZ && p.haveData);
  EXPECT_DOUBLE_EQ(p.xData[2], 10.02);
  EXPECT_DOUBLE_EQ(p.yData[3], 160);
  EXPECT_DOUBLE_EQ(p.zData[2], 12.25);
  // Two columns: no deviations.
  EXPECT_FALSE(read("10 152\n10.02 149\n").haveZ);
  // No points, a line that isn't numbers after a good one, and a lone column each make the reader
  // throw.
  for (std::string_view broken : {"", "# only a comment\n", "10 152 1\nten 1 1\n", "10\n"})
    EXPECT_THROW(read(broken), FormatFailure) << broken;
}

TEST(Xye, WritesSigmaAsTheRootOfYWhereTheSourceHadNoneAndSaysSo) {
  testing::TempDir dir;
  Session session;
  session.pattern = read("10 16\n10.02 25\n");
  testing::ScriptedUi ui;
  ASSERT_TRUE(checkData(session, ui, findFormat("xye")->writer->check));
  const auto path = dir.file("out.xye");
  ASSERT_TRUE(writePatternFile(*findFormat("xye")->writer, session, path, ui));
  EXPECT_EQ(dir.read("out.xye"),
            "# Difral 2.0; sigma = sqrt(Y): the source had none\r\n10 16 4\r\n10.02 25 5\r\n");
  // Read back: the same points, now with their deviations.
  const Pattern back = read(dir.read("out.xye"));
  EXPECT_TRUE(back.haveZ);
  EXPECT_DOUBLE_EQ(back.zData[2], 5);

  // Deviations from the source are written unchanged: 3.5 stays, where the root of 16 would give
  // 4.
  session.pattern = read("# Quartz\n10 16 3.5\n");
  ASSERT_TRUE(checkData(session, ui, findFormat("xye")->writer->check));
  ASSERT_TRUE(writePatternFile(*findFormat("xye")->writer, session, path, ui));
  EXPECT_EQ(dir.read("out.xye"), "# Quartz - Difral 2.0\r\n10 16 3.5\r\n");
}

TEST(Xye, TheExtensionChoosesItForPlainColumns) {
  const Detection d = detectFormat("scan.xye", "10 152 12.5\n10.02 149 12.25\n");
  ASSERT_NE(d.format, nullptr);
  EXPECT_EQ(d.format->id, "xye");
  // The same bytes under another extension go to the general three-column format.
  EXPECT_EQ(detectFormat("scan.dat", "10 152 12.5\n10.02 149 12.25\n").format->id, "free-xyz");
}

}  // namespace
}  // namespace difral
