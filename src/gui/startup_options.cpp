/*
 * Sorts the command-line words into a StartupOptions in one pass and only records what it finds,
 * bad words included; acting on it is left to the caller.
 */
#include "gui/startup_options.h"

namespace difral::gui {

StartupOptions parseStartupOptions(const QStringList& arguments) {
  static const QStringList views = {"main", "graph", "workbench", "about", "splash"};
  StartupOptions options;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& word = arguments[i];
    // As the last word, "--screenshot" has no value, fails this test and reaches the "--" branch
    // below, which marks the options invalid.
    if (word == "--screenshot" && i + 1 < arguments.size()) {
      options.screenshot = arguments[++i];
    } else if (word == "--view" && i + 1 < arguments.size()) {
      options.view = arguments[++i];
      if (!views.contains(options.view)) options.valid = false;
    } else if (word == "--help" || word == "-h") {
      options.help = true;
    } else if (word == "--version") {
      options.version = true;
    } else if (word.startsWith("--") || !options.patternFile.isEmpty()) {
      options.valid = false;
    } else {
      options.patternFile = word;
    }
  }
  return options;
}

}  // namespace difral::gui
