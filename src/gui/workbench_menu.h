#pragma once
// The workbench's menu bar as one table: place, caption, command and name of every item. A row
// without a command is disabled (its command belongs to a later part of the workbench).
#include <functional>
#include <string>
#include <vector>

namespace difral::gui {

class WorkbenchWindow;

struct WorkbenchMenuRow {
  std::string menu;     // "Data > Add to column" for a submenu
  std::string caption;  // "-" for a separator
  std::function<void(WorkbenchWindow&)> command = {};
  std::string name = {};  // rows whose caption, check mark or enabled state change at run time
  bool checkable = false;
};

std::vector<WorkbenchMenuRow> workbenchMenuRows();

}  // namespace difral::gui
