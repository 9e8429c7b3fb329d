#pragma once
// The "&Help" commands that leave the program, and "Shell to &Notepad": the manual and the web
// page opened by the desktop's handlers, and a text editor started on a new empty file. All go
// through the Ui's shell, so tests see what would be opened or started.
#include <filesystem>
#include <string>
#include <string_view>

#include "app/ui.h"

namespace difral {

// The page "Author &WWW page" falls back on when the settings' address cannot be opened: the
// project's own page, its README, shipped in the data folder.
inline constexpr const char* kProjectPageName = "README.md";

inline constexpr std::string_view kEditorMissing = "Error: maybe Notepad is missing ?";

// "&Contents - html file": the manual, which lies in the data folder.
void helpContentsCommand(Ui& ui, const std::filesystem::path& dataFolder);

// "Author &WWW page": `address` is line 1 of the settings file.
void webPageCommand(Ui& ui, std::string_view address, const std::filesystem::path& dataFolder);

// What the desktop says about editors: $VISUAL, $EDITOR and $TERMINAL (empty when unset) and
// the user's documents folder, where the new file is made.
struct EditorEnvironment {
  std::string visual;
  std::string editor;
  std::string terminal;
  std::filesystem::path documentsFolder;
};

// "Shell to &Notepad": $VISUAL or else $EDITOR in a terminal, else the desktop's handler for
// text files, on a new empty text file in the documents folder.
void textEditorCommand(Ui& ui, const EditorEnvironment& environment);

// A file name in `folder` that nothing uses yet: "Untitled.txt", "Untitled 2.txt", ...
std::filesystem::path freshTextFile(const std::filesystem::path& folder);

}  // namespace difral
