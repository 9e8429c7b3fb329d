#pragma once
// Whole-file reading and writing. A write goes to a temporary file in the same folder, is
// flushed to the disk, and replaces the target only when complete, so a failed or killed write
// never leaves a truncated file or destroys the old one. Reads copy the file into memory: a
// file that shrinks while it is read gives a shorter text, never a fault.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace difral {

// A file that cannot be opened, read or written; the text names the file and gives the
// system's reason ("cannot open /data/a.xy: No such file or directory").
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A device, a pipe or a folder where a file was expected: reading it would block or never end.
struct NotARegularFile : FileError {
  explicit NotARegularFile(const std::filesystem::path& file)
      : FileError(file.string() + " is not a regular file; only regular files are read.") {}
};

// Writes through a symbolic link to its target; a file the user may not write is not replaced.
// Throws FileError.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The same safe replace for a file written in pieces, so that a large file need not be whole in
// memory. The temporary file is made with the first piece; commit() flushes it and puts it in
// place. A writer destroyed without commit() (a failure, an exception) removes its temporary
// file and leaves the target as it was. Throws FileError.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::filesystem::path& target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void write(std::string_view bytes);
  void commit();

 private:
  void open();
  [[noreturn]] void abandon(std::string_view what);

  std::filesystem::path requested_, target_, folder_;
  std::string temp_;
  int fd_ = -1;
  bool created_ = false;
  std::size_t written_ = 0, started_ = 0;
};

// Reads a whole regular file in binary mode; throws NotARegularFile for anything else and
// FileError when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

// Temporary files of writes in progress are named "<kTemporaryPrefix>XXXXXX.tmp", hidden and
// with an extension no reader or writer uses, so a leftover one is never taken for output.
inline constexpr std::string_view kTemporaryPrefix = ".difral-";

}  // namespace difral
