#pragma once
// The four settings kept between runs in "_DflInternalData.txt", one a line.
#include <filesystem>
#include <string>

namespace difral {

inline constexpr const char* kSettingsFileName = "_DflInternalData.txt";

struct Settings {
  std::string webPageAddress;
  std::string dicvolExeLocation;
  std::string itoExeLocation;
  std::string treorExeLocation;
};

// Reads the file into `settings` in order; false when it is missing or shorter than four lines
// (the values read before that keep their text).
bool readSettings(const std::filesystem::path& file, Settings& settings);

// Rewrites the whole file, four lines ended by CR LF; false when it cannot be written.
bool writeSettings(const std::filesystem::path& file, const Settings& settings);

// The folder that holds the settings: the program's folder when it is writable, else `fallback`.
std::filesystem::path settingsFolder(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& fallback);

}  // namespace difral
