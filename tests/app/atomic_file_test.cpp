#include "app/atomic_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace difral {
namespace {

TEST(AtomicFile, ReplacesTheTargetWhole) {
  testing::TempDir dir;
  dir.write("out.txt", "old contents that are longer");
  writeFileAtomically(dir.file("out.txt"), "new");
  EXPECT_EQ(dir.read("out.txt"), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(AtomicFile, AFailedReplaceLeavesNoTraceAndThrows) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.file("taken"));
  dir.write("taken/keep.txt", "keep");
  EXPECT_THROW(writeFileAtomically(dir.file("taken"), "new"), std::runtime_error);
  EXPECT_EQ(dir.read("taken/keep.txt"), "keep");
  EXPECT_THROW(writeFileAtomically(dir.file("missing/out.txt"), "new"), std::runtime_error);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(FileBytes, MapsOrReadsTheWholeFile) {
  testing::TempDir dir;
  EXPECT_EQ(FileBytes(dir.write("a.txt", "1 2\r\n3 4")).view(), "1 2\r\n3 4");
  EXPECT_EQ(FileBytes(dir.write("empty.txt", "")).view(), "");
  EXPECT_THROW(FileBytes(dir.file("none.txt")), std::runtime_error);
}

}  // namespace
}  // namespace difral
