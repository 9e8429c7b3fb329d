/*
 * Turns the text of a terminal variable, a folder and a command into a ProgramStart. terminalStart
 * splits the variable, looks up its first word, and falls back to the table of known terminals. An
 * empty path means "not found" between these steps, and becomes nullopt once the table is used up.
 */
#include "app/terminal.h"

#include <array>

namespace difral {

namespace {

struct KnownTerminal {
  std::string_view name;
  std::string_view runWord;  // the option after which the command's words follow
};

// x-terminal-emulator and most others take -e; these few want their own word.
constexpr std::array kKnownTerminals{
    KnownTerminal{"x-terminal-emulator", "-e"}, KnownTerminal{"gnome-terminal", "--"},
    KnownTerminal{"konsole", "-e"},             KnownTerminal{"xfce4-terminal", "-x"},
    KnownTerminal{"mate-terminal", "-x"},       KnownTerminal{"lxterminal", "-e"},
    KnownTerminal{"qterminal", "-e"},           KnownTerminal{"xterm", "-e"},
};

// Only the file name is compared, so /usr/bin/gnome-terminal finds "--". A program that is not in
// the table gets -e.
std::string_view runWordOf(const std::filesystem::path& program) {
  const std::string name = program.filename().string();
  for (const auto& known : kKnownTerminals)
    if (name == known.name) return known.runWord;
  return "-e";
}

std::filesystem::path resolve(std::string_view name) {
  if (name.empty()) return {};
  const std::filesystem::path path(name);
  if (path.is_absolute()) return std::filesystem::exists(path) ? path : std::filesystem::path();
  return findOnPath(name);
}

}  // namespace

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word is
      // collected.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::optional<ProgramStart> terminalStart(std::string_view terminalVariable,
                                          const std::filesystem::path& folder,
                                          const std::vector<std::string>& command) {
  std::filesystem::path program;
  const auto named = splitWords(terminalVariable);
  if (!named.empty()) program = resolve(named.front());
  // The table's order is the order of preference. A variable that names a terminal which cannot be
  // found ends up here too, just like an empty one.
  for (std::size_t i = 0; program.empty() && i < kKnownTerminals.size(); ++i)
    program = resolve(kKnownTerminals[i].name);
  if (program.empty()) return std::nullopt;

  ProgramStart start;
  start.program = program;
  start.workingFolder = folder;
  // The run word is added only when words follow it. Each command word stays an argument of its
  // own, so a blank inside a file name does not split it.
  if (!command.empty()) {
    start.arguments.emplace_back(runWordOf(program));
    start.arguments.insert(start.arguments.end(), command.begin(), command.end());
  }
  return start;
}

}  // namespace difral
