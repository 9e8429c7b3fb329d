/*
 * Gives a test its own folder below the system's temporary one, moves raw bytes in and out of it,
 * and locates an optional folder of real files. The test folder goes with its contents when the
 * object is destroyed, so a path handed out must not be used after that.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace difral::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "difral-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer, which afterwards
  // holds the real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(std::string_view name, std::string_view bytes) const {
  const auto p = file(name);
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string TempDir::read(std::string_view name) const {
  std::ifstream in(file(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path realDataFolder() {
  // DIFRAL_REALDATA names the folder where a checkout does not sit beside it.
  if (const char* named = std::getenv("DIFRAL_REALDATA"); named && *named)
    return std::filesystem::exists(named) ? std::filesystem::path(named) : std::filesystem::path();
  // Reached when the variable is unset or empty; a named folder that does not exist gives an empty
  // path, not this fallback.
  const std::filesystem::path folder =
      std::filesystem::path(DIFRAL_SOURCE_DIR) / ".." / "shared" / "realdata";
  return std::filesystem::exists(folder) ? folder : std::filesystem::path();
}

}  // namespace difral::testing
