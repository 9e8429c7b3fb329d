#pragma once
// Writing a whole file safely: the bytes go to a temporary file in the same folder, which
// replaces the target only when complete, so a failed write never leaves a truncated file.
#include <filesystem>
#include <string>
#include <string_view>

namespace difral {

// Throws std::runtime_error with a description when the file cannot be written.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Reads a whole file in binary mode; throws std::runtime_error when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

// A whole file's bytes, mapped into memory where the system allows it (large patterns are
// then read without a copy), else read.
class FileBytes {
 public:
  explicit FileBytes(const std::filesystem::path& file);  // throws std::runtime_error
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
