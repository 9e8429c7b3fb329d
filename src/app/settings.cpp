#include "app/settings.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "app/atomic_file.h"
#include "text/lines.h"

namespace difral {

namespace {

// Permission bits do not tell the whole story (read-only mounts, root), so try it.
bool canCreateFilesIn(const std::filesystem::path& folder) {
  std::string probe = (folder / ".difral-probe-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace

bool readSettings(const std::filesystem::path& file, Settings& settings) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text::LineCursor lines(bytes);
  std::string* fields[] = {&settings.webPageAddress, &settings.dicvolExeLocation,
                           &settings.itoExeLocation, &settings.treorExeLocation};
  for (std::string* field : fields) {
    if (lines.atEnd()) return false;
    *field = std::string(lines.next());
  }
  return true;
}

bool writeSettings(const std::filesystem::path& file, const Settings& settings) {
  std::string out;
  for (const std::string* field : {&settings.webPageAddress, &settings.dicvolExeLocation,
                                   &settings.itoExeLocation, &settings.treorExeLocation}) {
    out += *field;
    out += text::kCrLf;
  }
  try {
    writeFileAtomically(file, out);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::filesystem::path settingsFolder(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& fallback) {
  if (!programFolder.empty() && canCreateFilesIn(programFolder)) return programFolder;
  std::error_code ec;
  std::filesystem::create_directories(fallback, ec);
  return fallback;
}

}  // namespace difral
