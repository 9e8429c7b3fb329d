#pragma once
// The pattern tools of the "&Tools" menu: swap X and Y, truncate the pattern to an angle
// range, and copy a text file with its unusual characters replaced by blanks.
#include <filesystem>
#include <string>
#include <string_view>

#include "app/session.h"
#include "app/ui.h"

namespace difral {

// "&Swap X, Y"
void swapXYCommand(Session& session, Ui& ui);

// "Truncate data"
void truncateCommand(Session& session, Ui& ui);

// "Remove strange characters": asks for the file to clean and for the copy.
void removeStrangeCharactersCommand(Session& session, Ui& ui);

// The cleaning itself, after both files are chosen: every line of `input` with each character
// below 32 or above 126 made a blank, empty lines dropped, CR LF line ends. Reports its lines;
// false after reporting a failure.
bool cleanFile(const std::filesystem::path& input, const std::filesystem::path& output, Ui& ui);

// The cleaned copy of a file's bytes.
std::string cleanText(std::string_view bytes);

}  // namespace difral
