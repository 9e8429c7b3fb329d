#pragma once
// Starting a terminal emulator: the one $TERMINAL names, else Debian's x-terminal-emulator,
// else the first of a few common ones found on PATH. Each is given the words that make it run
// a command, so that an editor or a shell runs inside it without a command interpreter between.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell.h"

namespace difral {

// The terminal to start in `folder`, running `command` when it is not empty (else the user's
// shell, as the terminal chooses). Empty when no terminal is found.
std::optional<ProgramStart> terminalStart(std::string_view terminalVariable,
                                          const std::filesystem::path& folder,
                                          const std::vector<std::string>& command = {});

// A command line from the environment ("vim", "emacs -nw") split into words at blanks; no
// quoting, expansion or redirection is interpreted.
std::vector<std::string> splitWords(std::string_view text);

}  // namespace difral
