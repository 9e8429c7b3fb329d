/*
 * Looks for ../share/difral2 without throwing: a lookup error counts as absent, and the fallback
 * folder is returned unchecked.
 */
#include "app/data_folder.h"

namespace difral {

std::filesystem::path findDataFolder(const std::filesystem::path& programFolder) {
  std::error_code error;
  const auto shared = (programFolder / ".." / "share" / "difral2").lexically_normal();
  if (std::filesystem::is_directory(shared, error)) return shared;
  return programFolder;
}

}  // namespace difral
