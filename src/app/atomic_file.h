#pragma once
// Writing a whole file safely: the bytes go to a temporary file in the same folder, which
// replaces the target only when complete, so a failed write never leaves a truncated file.
#include <filesystem>
#include <string_view>

namespace difral {

// Throws std::runtime_error with a description when the file cannot be written.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Reads a whole file in binary mode; throws std::runtime_error when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

}  // namespace difral
