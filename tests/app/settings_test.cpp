#include "app/settings.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace difral {
namespace {

TEST(Settings, ReadsFourLinesOfAnyLineEnd) {
  testing::TempDir dir;
  const auto file = dir.write("s.txt", "http://x/\r\n/d/\n/i/\r/t/");
  Settings s;
  ASSERT_TRUE(readSettings(file, s));
  EXPECT_EQ(s.webPageAddress, "http://x/");
  EXPECT_EQ(s.dicvolExeLocation, "/d/");
  EXPECT_EQ(s.itoExeLocation, "/i/");
  EXPECT_EQ(s.treorExeLocation, "/t/");
}

TEST(Settings, AShortFileKeepsWhatWasRead) {
  testing::TempDir dir;
  Settings s;
  EXPECT_FALSE(readSettings(dir.file("missing.txt"), s));
  EXPECT_EQ(s.webPageAddress, "");
  EXPECT_FALSE(readSettings(dir.write("s.txt", "http://x/\r\n/d/\r\n"), s));
  EXPECT_EQ(s.webPageAddress, "http://x/");
  EXPECT_EQ(s.dicvolExeLocation, "/d/");
  EXPECT_EQ(s.itoExeLocation, "");
}

TEST(Settings, WritesFourLinesAndReadsThemBack) {
  testing::TempDir dir;
  const auto file = dir.file(kSettingsFileName);
  ASSERT_TRUE(writeSettings(file, {"", "", "/opt/ito/", ""}));
  EXPECT_EQ(dir.read(kSettingsFileName), "\r\n\r\n/opt/ito/\r\n\r\n");
  Settings s;
  EXPECT_TRUE(readSettings(file, s));
  EXPECT_EQ(s.itoExeLocation, "/opt/ito/");
}

TEST(Settings, FallsBackWhenTheProgramFolderIsNotWritable) {
  testing::TempDir dir;
  EXPECT_EQ(settingsFolder(dir.path(), dir.file("cfg")), dir.path());
  EXPECT_EQ(settingsFolder("/proc", dir.file("cfg")), dir.file("cfg"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("cfg")));
}

}  // namespace
}  // namespace difral
