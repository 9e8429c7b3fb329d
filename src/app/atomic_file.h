#pragma once
// Writing a whole file safely: the bytes go to a temporary file in the same folder, which
// replaces the target only when complete, so a failed write never leaves a truncated file.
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

// Throws FileError when the file cannot be written.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Reads a whole file in binary mode; throws FileError when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

// A whole file's bytes, mapped into memory where the system allows it (large patterns are
// then read without a copy), else read.
class FileBytes {
 public:
  explicit FileBytes(const std::filesystem::path& file);  // throws FileError
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  std::string_view view() const { return view_; }

 private:
  void* map_ = nullptr;
  std::size_t mapSize_ = 0;
  std::string copy_;
  std::string_view view_;
};

}  // namespace difral
