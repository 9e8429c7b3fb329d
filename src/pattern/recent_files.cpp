/*
 * Keeps a short, duplicate-free list of opened files and converts it to and from tab-separated
 * text, which load and save move to and from disk.
 */
#include "pattern/recent_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/atomic_file.h"

namespace difral {

void RecentFiles::add(const std::filesystem::path& path, std::string formatId) {
  // Removing the path first turns a repeated add into a move to the front with the new format id.
  remove(path);
  entries_.insert(entries_.begin(), {path, std::move(formatId)});
  if (entries_.size() > kMost) entries_.resize(kMost);
}

bool RecentFiles::remove(const std::filesystem::path& path) {
  return std::erase_if(entries_, [&](const RecentFile& f) { return f.path == path; }) > 0;
}

std::string RecentFiles::text() const {
  std::string out;
  for (const auto& f : entries_) out += f.formatId + '\t' + f.path.string() + '\n';
  return out;
}

RecentFiles RecentFiles::fromText(std::string_view text) {
  RecentFiles list;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line) && list.entries_.size() < kMost) {
    // getline splits at LF only, so a CR LF line still carries its CR here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto tab = line.find('\t');
    // Skips lines with no id, no tab or no path. The first tab splits the line, so a path may hold
    // tabs.
    if (tab == 0 || tab == std::string::npos || tab + 1 == line.size()) continue;
    const std::filesystem::path path = line.substr(tab + 1);
    // The first of two equal paths wins, which is the newer entry.
    if (std::none_of(list.entries_.begin(), list.entries_.end(),
                     [&](const RecentFile& f) { return f.path == path; }))
      list.entries_.push_back({path, line.substr(0, tab)});
  }
  return list;
}

RecentFiles RecentFiles::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return fromText(text.str());
}

void RecentFiles::save(const std::filesystem::path& file) const {
  std::filesystem::create_directories(file.parent_path());
  writeFileAtomically(file, text());
}

}  // namespace difral
