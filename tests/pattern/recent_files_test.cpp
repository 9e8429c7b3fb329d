/*
 * Checks that the list of recent files stays ordered, free of duplicates and bounded, and that it
 * survives a trip through its text file.
 */
#include "pattern/recent_files.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace difral {
namespace {

TEST(RecentFiles, NewestFirstOnceEachAtMostEight) {
  RecentFiles list;
  // Ten additions push out f0 and f1, leaving f9 down to f2.
  for (int i = 0; i < 10; ++i) list.add("/d/f" + std::to_string(i), "udf");
  // Adding f5 again moves it to the front with its new id and drops nothing, so f2 stays last.
  list.add("/d/f5", "siemens");
  ASSERT_EQ(list.entries().size(), RecentFiles::kMost);
  EXPECT_EQ(list.entries()[0], (RecentFile{"/d/f5", "siemens"}));
  EXPECT_EQ(list.entries()[1].path, "/d/f9");
  EXPECT_EQ(list.entries().back().path, "/d/f2");
  EXPECT_TRUE(list.remove("/d/f9"));
  EXPECT_FALSE(list.remove("/d/f9"));
  EXPECT_EQ(list.entries().size(), 7u);
}

TEST(RecentFiles, TheFileKeepsTheListAndItsOddLinesAreSkipped) {
  testing::TempDir dir;
  RecentFiles list;
  list.add("/d/a b.udf", "udf");
  list.add("/d/c.raw", "bruker-raw");
  // The folder sub does not exist yet; saving has to create it.
  list.save(dir.file("sub/recent.txt"));
  EXPECT_EQ(dir.read("sub/recent.txt"), "bruker-raw\t/d/c.raw\nudf\t/d/a b.udf\n");
  EXPECT_EQ(RecentFiles::load(dir.file("sub/recent.txt")).entries(), list.entries());
  EXPECT_TRUE(RecentFiles::load(dir.file("absent.txt")).entries().empty());
  // Lines without a tab, an id or a path are skipped. The carriage return is not part of the path,
  // and of the two lines for /a the first wins.
  const RecentFiles odd = RecentFiles::fromText("no tab\n\tno id\nid\t\nxy\t/a\r\nudf\t/a\n");
  EXPECT_EQ(odd.entries(), (std::vector<RecentFile>{{"/a", "xy"}}));
}

}  // namespace
}  // namespace difral
