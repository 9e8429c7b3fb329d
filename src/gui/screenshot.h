#pragma once
// Pictures of the program's windows made by the program itself, for the manual and the README.
#include <QString>

namespace difral::gui {

class MainWindow;

// Opens the window that `view` names ("main", "graph", "workbench", "about", "splash") the way
// its command opens it, then saves its picture to `png` once events have settled and ends the
// event loop with 0, or 1 when the picture could not be made.
void scheduleScreenshot(MainWindow& main, const QString& view, const QString& png);

}  // namespace difral::gui
