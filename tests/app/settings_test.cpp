/*
 * Reads and saves the settings file, whose meaning rests on line order alone: web page, Dicvol,
 * Ito, Treor. Reading fills a Settings object and tells whether all four lines were there; saving
 * replaces one line and keeps or fills in the others. Each test works in its own temporary folder
 * and compares the bytes on disk, so the line ends written are checked too.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "support/temp_dir.h"

namespace difral {
namespace {

TEST(Settings, ReadsFourLinesOfAnyLineEnd) {
  testing::TempDir dir;
  // CR LF, LF and a lone CR each end a line here, and the fourth line counts although nothing ends
  // it.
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
  // The result is false with two of four lines, yet both values read are already in s. A caller
  // can't take false to mean that s is unchanged.
  EXPECT_FALSE(readSettings(dir.write("s.txt", "http://x/\r\n/d/\r\n"), s));
  EXPECT_EQ(s.webPageAddress, "http://x/");
  EXPECT_EQ(s.dicvolExeLocation, "/d/");
  EXPECT_EQ(s.itoExeLocation, "");
}

TEST(Settings, ABrowseWithoutAFileWritesFourLinesThatReadBack) {
  testing::TempDir dir;
  const auto file = dir.file(kSettingsFileName);
  saveSetting(file, Settings{}, SettingLine::Ito, "/opt/ito/");
  EXPECT_EQ(dir.read(kSettingsFileName), "\r\n\r\n/opt/ito/\r\n\r\n");
  Settings s;
  EXPECT_TRUE(readSettings(file, s));
  EXPECT_EQ(s.itoExeLocation, "/opt/ito/");
}

TEST(Settings, TheDefaultBesideTheProgramIsReadWhileTheUserHasNone) {
  testing::TempDir dir;
  const auto user = dir.file("cfg/" + std::string(kSettingsFileName));
  const auto fallback = dir.write("default.txt", "http://d/\n/d/\n/i/\n/t/\n");
  Settings s;
  ASSERT_TRUE(readSettings(user, fallback, s));
  EXPECT_EQ(s.webPageAddress, "http://d/");
  std::filesystem::create_directory(dir.file("cfg"));
  dir.write("cfg/" + std::string(kSettingsFileName), "http://u/\r\n\r\n\r\n\r\n");
  // The user's file wins as a whole: its empty lines overwrite the values left from the default,
  // so Treor goes from "/t/" to "" and is not filled from the fallback.
  ASSERT_TRUE(readSettings(user, fallback, s));
  EXPECT_EQ(s.webPageAddress, "http://u/");
  EXPECT_EQ(s.treorExeLocation, "");
}

TEST(SaveSetting, ReplacesOnlyItsLineAndKeepsTheRest) {
  testing::TempDir dir;
  const auto file = dir.write("s.txt", "http://w/\r\n/d/\n/old/\r\n/t/\r\nextra line\r\n");
  saveSetting(file, Settings{}, SettingLine::Ito, "/home/u/ito/");
  EXPECT_EQ(dir.read("s.txt"), "http://w/\r\n/d/\r\n/home/u/ito/\r\n/t/\r\nextra line\r\n");
}

TEST(SaveSetting, AMissingFileStartsFromTheValuesInUse) {
  testing::TempDir dir;
  const auto file = dir.file("cfg/deeper/" + std::string(kSettingsFileName));
  // Neither cfg nor deeper exists yet, so the save has to create both folders.
  saveSetting(file, Settings{}, SettingLine::Treor, "/opt/treor/");
  EXPECT_EQ(dir.read("cfg/deeper/" + std::string(kSettingsFileName)),
            "\r\n\r\n\r\n/opt/treor/\r\n");
  const auto shortFile = dir.write("short.txt", "http://w/\r\n");
  saveSetting(shortFile, Settings{"x", "/d/", "/i/", "/t/"}, SettingLine::Dicvol, "/new/");
  EXPECT_EQ(dir.read("short.txt"), "http://w/\r\n/new/\r\n/i/\r\n/t/\r\n");
}

TEST(SaveSetting, RefusesALineBreakAndAnUnwritableFolderAndKeepsTheFile) {
  testing::TempDir dir;
  const auto file = dir.write("s.txt", "w\r\nd\r\ni\r\nt\r\n");
  // A break inside a value would push the later settings down one line, so it is refused before
  // the file is touched.
  EXPECT_THROW(saveSetting(file, Settings{}, SettingLine::Dicvol, "/a\nb/"), std::runtime_error);
  EXPECT_THROW(saveSetting(file, Settings{}, SettingLine::Dicvol, "/a\rb/"), std::runtime_error);
  EXPECT_EQ(dir.read("s.txt"), "w\r\nd\r\ni\r\nt\r\n");
  // Permission bits don't stop root, so the read-only check below would fail there. The checks
  // above have already run.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  std::filesystem::create_directory(dir.file("ro"));
  std::filesystem::permissions(dir.file("ro"), std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec);
  EXPECT_THROW(saveSetting(dir.file("ro/s.txt"), Settings{}, SettingLine::Ito, "/x/"),
               std::runtime_error);
  std::filesystem::permissions(dir.file("ro"), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace difral
