#pragma once
// xylib as an independent reference: its readings stored beside the real files
// ("NAME.xylib.xy") and its converter xyconv run on files we write (absent on some machines).
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/free_field.h"

namespace difral::testing {

using XyPoints = std::vector<std::pair<double, double>>;

// The points of an xylib text reading: "#" comment lines, then "x<TAB>y" lines.
inline XyPoints readXylibText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  XyPoints points;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    text::FreeFieldReader reader(line);
    const double x = reader.readNumber();
    points.emplace_back(x, reader.readNumber());
  }
  return points;
}

inline constexpr const char* kXyconv = "/usr/bin/xyconv";

inline bool haveXyconv() { return std::filesystem::exists(kXyconv); }

// xyconv's reading of `file` as `type`; nullopt when it fails.
inline std::optional<XyPoints> xyconvRead(const std::string& type,
                                          const std::filesystem::path& file) {
  const std::string out = file.string() + ".xyconv.xy";
  std::vector<std::string> args = {kXyconv, "-s", "-t", type, file.string(), out};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, kXyconv, nullptr, nullptr, argv.data(), nullptr) != 0 ||
      waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return readXylibText(out);
}

}  // namespace difral::testing
