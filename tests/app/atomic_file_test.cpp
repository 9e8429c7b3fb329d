/*
 * Checks that a file is replaced as a whole or not at all, and that reading takes regular files
 * only. Each test works in its own temporary folder. Several count the folder's entries
 * afterwards, since a temporary file left behind would show up there as an extra one.
 */
#include "app/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace difral {
namespace {

TEST(AtomicFile, ReplacesTheTargetWhole) {
  testing::TempDir dir;
  // The old text is longer than the new one, so writing over it in place without truncating would
  // leave its tail behind.
  dir.write("out.txt", "old contents that are longer");
  writeFileAtomically(dir.file("out.txt"), "new");
  EXPECT_EQ(dir.read("out.txt"), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(AtomicFile, AFailedReplaceLeavesNoTraceAndThrows) {
  testing::TempDir dir;
  // A folder that holds a file cannot be replaced by a file, which makes the last step fail rather
  // than the writing.
  std::filesystem::create_directory(dir.file("taken"));
  dir.write("taken/keep.txt", "keep");
  EXPECT_THROW(writeFileAtomically(dir.file("taken"), "new"), std::runtime_error);
  EXPECT_EQ(dir.read("taken/keep.txt"), "keep");
  // Here the parent folder does not exist, so there is nowhere to put even a temporary file.
  EXPECT_THROW(writeFileAtomically(dir.file("missing/out.txt"), "new"), std::runtime_error);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(AtomicFile, AFileWrittenInPiecesReplacesTheTargetOnlyWhenCommitted) {
  testing::TempDir dir;
  dir.write("out.txt", "old");
  const std::string piece(3 << 20, 'x');  // past the point where the disk is started on it
  {
    AtomicFileWriter file(dir.file("out.txt"));
    file.write(piece);
    file.write("end");
    // Read while the writer is still open: pieces already written must not show in the target.
    EXPECT_EQ(dir.read("out.txt"), "old");
    // Dropped without commit: the target stays and the temporary file goes.
  }
  EXPECT_EQ(dir.read("out.txt"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  AtomicFileWriter file(dir.file("out.txt"));
  file.write(piece);
  file.write("end");
  file.commit();
  EXPECT_EQ(dir.read("out.txt"), piece + "end");
  // The writer is still alive here, so commit itself must have removed the temporary name, not the
  // destructor.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(AtomicFile, WritesThroughASymbolicLinkToItsTarget) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.file("real"));
  dir.write("real/data.xy", "old");
  // The relative target is resolved from the folder that holds the link, not from the current
  // folder.
  std::filesystem::create_symlink("real/data.xy", dir.file("link.xy"));
  writeFileAtomically(dir.file("link.xy"), "new");
  // A rename onto the link's own name would have put a plain file in its place and left the real
  // file old.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.xy")));
  EXPECT_EQ(dir.read("real/data.xy"), "new");
}

TEST(AtomicFile, ALongestFileNameIsWritten) {
  testing::TempDir dir;
  // With ".xy" the name has 253 characters, close to the usual limit of 255, so a temporary name
  // made by adding a longer ending to it would be refused.
  const std::string name(250, 'n');
  writeFileAtomically(dir.file(name + ".xy"), "new");
  EXPECT_EQ(dir.read(name + ".xy"), "new");
}

TEST(AtomicFile, AReadOnlyFileIsNotReplacedAndTheSystemSaysWhy) {
  testing::TempDir dir;
  dir.write("locked.xy", "keep");
  std::filesystem::permissions(dir.file("locked.xy"), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read);
  // A superuser may write in spite of the permission bits, and then there is no refusal to test.
  if (::access(dir.file("locked.xy").c_str(), W_OK) == 0)
    GTEST_SKIP() << "running with rights to any file";
  try {
    // A rename needs rights to the folder, not to the file it replaces, so the refusal has to come
    // from a check of the file itself.
    writeFileAtomically(dir.file("locked.xy"), "new");
    FAIL() << "a read-only file was replaced";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot write " + dir.file("locked.xy").string() +
                                         ": Permission denied");
  }
  EXPECT_EQ(dir.read("locked.xy"), "keep");
}

TEST(ReadWholeFile, ReadsRegularFilesOnly) {
  testing::TempDir dir;
  // Line ends come back as they are stored, with the carriage return kept.
  EXPECT_EQ(readWholeFile(dir.write("a.txt", "1 2\r\n3 4")), "1 2\r\n3 4");
  EXPECT_EQ(readWholeFile(dir.write("empty.txt", "")), "");
  EXPECT_THROW(readWholeFile(dir.file("none.txt")), std::runtime_error);
  // Neither an endless device nor a pipe without a writer may hang the read.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  for (const std::filesystem::path& odd : {std::filesystem::path("/dev/zero"), dir.file("pipe"),
                                           dir.path()}) {
    try {
      readWholeFile(odd);
      // Unlike FAIL, this does not leave the test, so the remaining paths are still tried.
      ADD_FAILURE() << odd << " was read";
    } catch (const NotARegularFile& e) {
      EXPECT_EQ(std::string(e.what()),
                odd.string() + " is not a regular file; only regular files are read.");
    }
  }
}

}  // namespace
}  // namespace difral
