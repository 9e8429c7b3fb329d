#pragma once
// The main window's menu bar as one table: every item's place, caption and command, so the
// captions live in one place and a test can walk them. A row without a command is disabled.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace difral::gui {

class MainWindow;

struct MenuRow {
  std::string menu;     // "" for a command on the menu bar itself; "&File/&Open" for a submenu
  std::string caption;  // "-" for a separator
  std::function<void(MainWindow&)> command = {};  // empty: disabled
  std::string name = {};  // for rows whose caption or check changes at run time
  bool checkable = false;
  bool checked = false;
};

std::vector<MenuRow> mainMenuRows();

// The submenu that lists the recent files.
inline constexpr std::string_view kRecentFilesMenu = "&File > Recent &files";

}  // namespace difral::gui
