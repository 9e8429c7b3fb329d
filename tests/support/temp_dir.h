#pragma once
// A fresh folder for one test, removed afterwards, with small helpers for fixture files.
#include <filesystem>
#include <string>
#include <string_view>

namespace difral::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(std::string_view name) const { return path_ / name; }
  // Writes `bytes` to a file of the folder and returns its path.
  std::filesystem::path write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// The folder of real instrument files beside the project, or empty when it is absent.
std::filesystem::path realDataFolder();

}  // namespace difral::testing
