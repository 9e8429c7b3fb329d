#include "gui/startup_options.h"

namespace difral::gui {

StartupOptions parseStartupOptions(const QStringList& arguments) {
  StartupOptions options;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& word = arguments[i];
    if (word == "--screenshot" && i + 1 < arguments.size()) {
      options.screenshot = arguments[++i];
    } else if (word.startsWith("--") || !options.patternFile.isEmpty()) {
      options.valid = false;
    } else {
      options.patternFile = word;
    }
  }
  return options;
}

}  // namespace difral::gui
