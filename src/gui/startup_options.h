#pragma once
// The words difral2 takes: an optional pattern file, read as "&X, Y - free ascii" would read
// it, and --screenshot PNG, which saves a picture of the main window and ends the program.
#include <QString>
#include <QStringList>

namespace difral::gui {

struct StartupOptions {
  QString patternFile;
  QString screenshot;
  bool valid = true;
};

StartupOptions parseStartupOptions(const QStringList& arguments);

}  // namespace difral::gui
