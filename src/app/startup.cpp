/*
 * Writes the start-up text to the user's report, fills the session's settings from file, and works
 * out a rectangle for the report pad from the window's size. The two functions share no state.
 */
#include "app/startup.h"

#include "text/clock.h"
#include "text/lines.h"

namespace difral {

void loadMainWindow(Session& session, Ui& ui) {
  ui.report(std::string(kProgramName) + " loaded." + std::string(text::kCrLf) +
            std::string(kVersionText) + std::string(text::kCrLf) + text::now());
  session.ignoreLines = 0;
  ui.report(
      "If the origin of your file is from Unix/linux systems or you have received the file by "
      "e-mail as an attachment you may have an extra character for the EOL position.");
  ui.report(
      "If you get an error when trying to read a file, check the data file in question with a "
      "standard DOS editor like PFE or Edit. You must not have empty lines in the data file. If "
      "this is the case use the function Tools/Remove strange characters in Difral. ");
  ui.report(
      "You may try it before actually reading the data. The use of this function is harmless...");
  // A failed read returns after the greeting and hints are already in the report and ignoreLines
  // is already 0; only the separator is left out.
  if (!readSettings(session.settingsFile, session.defaultSettingsFile, session.settings)) {
    ui.report("Error trying to read the file _DflInternalData.txt");
    return;
  }
  ui.report(kSeparator);
}

Rect reportPadPlace(int windowWidth, int windowHeight) {
  Rect r{0, 0, windowWidth - 100, windowHeight - 700};
  // One negative side replaces both sizes. A window exactly 700 high gives height 0, which still
  // counts as fitting.
  if (r.width < 0 || r.height < 0) {
    r.width = windowWidth - windowWidth / 10;
    r.height = windowHeight - windowWidth / 7;
  }
  return r;
}

}  // namespace difral
