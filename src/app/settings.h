#pragma once
// The four settings kept between runs in "_DflInternalData.txt", one a line: the web address
// and the folders of the three indexing programs. The file is per user; one beside the program
// serves as the default until the user's own exists.
#include <filesystem>
#include <string>
#include <string_view>

namespace difral {

inline constexpr const char* kSettingsFileName = "_DflInternalData.txt";

// The lines of the file, in order.
enum class SettingLine { WebPage = 0, Dicvol = 1, Ito = 2, Treor = 3 };

struct Settings {
  std::string webPageAddress;
  std::string dicvolExeLocation;
  std::string itoExeLocation;
  std::string treorExeLocation;

  std::string& value(SettingLine line);
  const std::string& value(SettingLine line) const;
};

// Reads the file into `settings` in order; false when it is missing or shorter than four lines
// (the values read before that keep their text).
bool readSettings(const std::filesystem::path& file, Settings& settings);

// Reads the user's file, or the default beside the program while the user has none.
bool readSettings(const std::filesystem::path& userFile, const std::filesystem::path& defaultFile,
                  Settings& settings);

// Stores one value in the file: the file is read again and only that line is replaced, so lines
// after the four stay; a file that does not exist yet starts from `current`. The file is
// written whole or not at all. Throws std::runtime_error with a description when the value holds
// a line break or the file cannot be written.
void saveSetting(const std::filesystem::path& file, const Settings& current, SettingLine line,
                 std::string_view value);

}  // namespace difral
