// Text columns: comment and header lines are skipped, never read as points at 0; the xylib
// readings beside the real files read to their points exactly.
#include <gtest/gtest.h>

#include "pattern/detect.h"
#include "pattern/xylib_reference.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace difral {
namespace {

// Calls the reader directly, without a session or a file on disk. The name given here is the one
// the report repeats.
Pattern read(std::string_view bytes, testing::ScriptedUi& ui) {
  return findFormat("text")->reader->read({"in.txt", bytes}, ui);
}

TEST(TextColumns, SkipsCommentAndHeaderLinesAndReadsTheColumns) {
  testing::ScriptedUi ui;
  // The rows mix spaces, commas and a tab as separators. The fourth number of the last row is
  // dropped and doesn't change the column count, so the third column is still read.
  const Pattern p = read(
      "'Id: \"\" Anode: Cu\r\n# 2theta counts sigma\r\n! more\r\n\r\n10 152 12.5\r\n"
      "; between\r\n10.02,149,12.25\r\n10.04\t-0.0163 12.75 99\r\nEnd\r\n",
      ui);
  ASSERT_EQ(p.nPoints, 3);
  // The X values come from the file, so haveRange stays false even though xStart and xEnd are
  // filled from the first and last point.
  EXPECT_TRUE(p.haveX && p.haveData && p.haveZ && !p.haveRange);
  EXPECT_EQ(p.xData[1], 10);
  EXPECT_EQ(p.xData[3], 10.04);
  EXPECT_EQ(p.yData[3], -0.0163);
  EXPECT_EQ(p.zData[2], 12.25);
  EXPECT_EQ(p.xStart, 10);
  EXPECT_EQ(p.xEnd, 10.04);
  EXPECT_EQ(ui.lines()[0], "in.txt open; number columns, lines without numbers skipped");
  // The quote, #, !, semicolon and End lines make five; the blank line isn't counted.
  EXPECT_EQ(ui.lines()[1], "5 line(s) without numbers skipped.");
  EXPECT_EQ(ui.lines()[2], "3 points read..");

  testing::ScriptedUi one;
  // A single column is taken as intensities, without X.
  const Pattern y = read("# counts\n152\n149\n", one);
  ASSERT_EQ(y.nPoints, 2);
  EXPECT_FALSE(y.haveX);
  EXPECT_EQ(y.yData[2], 149);

  // More than three columns: what the third holds is not known, so only X and Y are read.
  testing::ScriptedUi five;
  const Pattern xy =
      read("# 2theta Iobs Icalc Ibkg diff\n10 152 150 20 2\n10.02 149 151 20 -2\n", five);
  ASSERT_EQ(xy.nPoints, 2);
  EXPECT_TRUE(xy.haveX && !xy.haveZ);
  EXPECT_EQ(xy.yData[2], 149);

  testing::ScriptedUi none;
  // A file without any numbers gives an empty pattern here, not an exception.
  EXPECT_EQ(read("# nothing\n", none).nPoints, 0);
}

TEST(TextColumns, ALineShortOfNumbersFailsAndSaysWhich) {
  // Its number counts the ignored lines too.
  for (const long ignore : {0L, 1L}) {
    testing::ScriptedUi ui;
    try {
      findFormat("text")->reader->read({"in.txt", "# x y\n10 152\n10.02\n", ignore}, ui);
      FAIL() << "read";
    } catch (const FormatFailure& e) {
      // The row "10 152" sets the width to two numbers, and the row "10.02" falls short of it.
      EXPECT_STREQ(e.what(), "Line 3 holds 1 number(s) where the lines before it hold 2: 10.02");
    }
  }
}

TEST(TextColumns, XylibReadingsOfTheRealFilesReadToTheirPoints) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "../shared/realdata is absent";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "formats")) {
    if (!entry.path().string().ends_with(".xylib.xy")) continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    const auto reference = testing::readXylibText(entry.path());
    testing::ScriptedUi ui;
    Session session;
    const FormatInfo* chosen = nullptr;
    // Goes through detection, so this also proves that these files are recognised as text and not
    // claimed by another format.
    const auto p = readDetectedFile(entry.path(), session, ui, &chosen);
    ASSERT_TRUE(p.has_value()) << ui.reportText();
    EXPECT_EQ(chosen->id, "text");
    ASSERT_EQ(p->nPoints, static_cast<long>(reference.size()));
    for (long i = 1; i <= p->nPoints; ++i) {
      // Equality is exact because both sides parse the same file; a tolerance would hide a parsing
      // difference.
      ASSERT_EQ(p->xData[i], reference[static_cast<std::size_t>(i - 1)].first) << i;
      ASSERT_EQ(p->yData[i], reference[static_cast<std::size_t>(i - 1)].second) << i;
    }
  }
  // Without this the test would pass when the folder is there but no file name matches.
  EXPECT_GT(files, 20);
}

}  // namespace
}  // namespace difral
