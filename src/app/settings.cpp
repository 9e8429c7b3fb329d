/*
 * Reads and rewrites a small text file in which a setting is found by its line number.
 * Settings::value maps a SettingLine to its member, and both reading and saving cast 0 to 3 to
 * that enum, so its numbers, the order of the lines and the loops' bound of 4 must change
 * together.
 */
#include "app/settings.h"

#include <stdexcept>
#include <system_error>
#include <vector>

#include "app/atomic_file.h"
#include "text/lines.h"

namespace difral {

std::string& Settings::value(SettingLine line) {
  return const_cast<std::string&>(static_cast<const Settings&>(*this).value(line));
}

const std::string& Settings::value(SettingLine line) const {
  switch (line) {
    case SettingLine::WebPage:
      return webPageAddress;
    case SettingLine::Dicvol:
      return dicvolExeLocation;
    case SettingLine::Ito:
      return itoExeLocation;
    case SettingLine::Treor:
      // Treor leaves through the return after the switch, so that every path has a result.
      break;
  }
  return treorExeLocation;
}

bool readSettings(const std::filesystem::path& file, Settings& settings) {
  std::string bytes;
  try {
    bytes = readWholeFile(file);
  } catch (const std::exception&) {
    return false;
  }
  text::LineCursor lines(bytes);
  for (int i = 0; i < 4; ++i) {
    if (lines.atEnd()) return false;
    settings.value(static_cast<SettingLine>(i)) = std::string(lines.next());
  }
  return true;
}

bool readSettings(const std::filesystem::path& userFile, const std::filesystem::path& defaultFile,
                  Settings& settings) {
  std::error_code ec;
  // A user file that exists but is too short gives false; the default is not tried then.
  if (std::filesystem::exists(userFile, ec) || defaultFile.empty())
    return readSettings(userFile, settings);
  return readSettings(defaultFile, settings);
}

void saveSetting(const std::filesystem::path& file, const Settings& current, SettingLine line,
                 std::string_view value) {
  if (value.find_first_of("\r\n") != std::string_view::npos)
    throw std::runtime_error("A folder name holding a line break cannot be stored in " +
                             file.string());
  std::vector<std::string> lines;
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    const std::string bytes = readWholeFile(file);
    text::LineCursor cursor(bytes);
    while (!cursor.atEnd()) lines.emplace_back(cursor.next());
  } else {
    for (int i = 0; i < 4; ++i) lines.push_back(current.value(static_cast<SettingLine>(i)));
  }
  // Fills a short file up to four lines, so that the index below is in range: saving Treor into a
  // two-line file takes Ito and Treor from `current`, then replaces lines[3].
  for (std::size_t i = lines.size(); i < 4; ++i)
    lines.push_back(current.value(static_cast<SettingLine>(i)));
  lines[static_cast<std::size_t>(line)] = std::string(value);
  if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
  writeFileAtomically(file, text::crlfText(lines));
}

}  // namespace difral
