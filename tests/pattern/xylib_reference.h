#pragma once
// xylib as an independent reference: its readings stored beside the real files
// ("NAME.xylib.xy") and its converter xyconv run on files we write (absent on some machines).
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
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

inline bool haveXyconv() { return std::filesystem::exists("/usr/bin/xyconv"); }

// xyconv's reading of `file` as `type`; nullopt when it fails.
inline std::optional<XyPoints> xyconvRead(const std::string& type,
                                          const std::filesystem::path& file) {
  const auto out = std::filesystem::path(file.string() + ".xyconv.xy");
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/usr/bin/xyconv", "xyconv", "-s", "-t", type.c_str(), file.c_str(), out.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return readXylibText(out);
}

}  // namespace difral::testing
