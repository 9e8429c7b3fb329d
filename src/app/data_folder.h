#pragma once
// Where the program's shipped files live (the manual, its pictures, the sample patterns, the
// default settings): share/difral2 beside the folder of the program, as installed and as laid
// out in the build tree, else the program's own folder.
#include <filesystem>

namespace difral {

inline constexpr const char* kManualFileName = "dfl2hlp.html";

std::filesystem::path findDataFolder(const std::filesystem::path& programFolder);

}  // namespace difral
