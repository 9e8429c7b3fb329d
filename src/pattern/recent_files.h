#pragma once
// The last files opened, newest first, each with the id of the format it was read as, kept in a
// small file of the user's settings folder: one "ID<TAB>PATH" line a file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace difral {

struct RecentFile {
  std::filesystem::path path;
  std::string formatId;
  bool operator==(const RecentFile&) const = default;
};

class RecentFiles {
 public:
  static constexpr std::size_t kMost = 8;

  // Puts the file first (once), dropping the oldest beyond kMost.
  void add(const std::filesystem::path& path, std::string formatId);
  // Takes a file out of the list; false when it was not in it.
  bool remove(const std::filesystem::path& path);
  const std::vector<RecentFile>& entries() const { return entries_; }

  std::string text() const;
  static RecentFiles fromText(std::string_view text);
  // Reads the list (an absent or unreadable file is an empty list) and writes it safely.
  static RecentFiles load(const std::filesystem::path& file);
  void save(const std::filesystem::path& file) const;

 private:
  std::vector<RecentFile> entries_;
};

}  // namespace difral
