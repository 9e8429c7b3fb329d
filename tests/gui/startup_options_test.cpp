/*
 * Feeds command lines to parseStartupOptions() from a table and compares every field of the
 * result, so a new case needs just one more row.
 */
#include "gui/startup_options.h"

#include <gtest/gtest.h>

namespace difral::gui {
namespace {

TEST(StartupOptions, WordsOfTheCommandLine) {
  struct Case {
    QStringList words;
    bool valid, help, version;
    QString pattern, screenshot, view;
  };
  // Rejected command lines have their other fields checked too: an unknown view keeps its name
  // "nowhere", and a second pattern file makes the line invalid while the first, "a.xy", stays.
  const Case cases[] = {
      {{}, true, false, false, "", "", "main"},
      {{"si.xy"}, true, false, false, "si.xy", "", "main"},
      {{"--screenshot", "a.png", "--view", "graph", "si.xy"}, true, false, false, "si.xy", "a.png",
       "graph"},
      {{"--help"}, true, true, false, "", "", "main"},
      {{"-h"}, true, true, false, "", "", "main"},
      {{"--version"}, true, false, true, "", "", "main"},
      {{"--view", "nowhere"}, false, false, false, "", "", "nowhere"},
      {{"--colour"}, false, false, false, "", "", "main"},
      {{"a.xy", "b.xy"}, false, false, false, "a.xy", "", "main"},
  };
  for (const Case& c : cases) {
    // The first word stands in for the program name, so the options start at the second.
    const StartupOptions o = parseStartupOptions(QStringList{"difral2"} + c.words);
    // Put into the messages, because otherwise a failure in the loop would not tell which row it
    // came from.
    const QString said = c.words.join(' ');
    EXPECT_EQ(o.valid, c.valid) << said.toStdString();
    EXPECT_EQ(o.help, c.help) << said.toStdString();
    EXPECT_EQ(o.version, c.version) << said.toStdString();
    EXPECT_EQ(o.patternFile, c.pattern) << said.toStdString();
    EXPECT_EQ(o.screenshot, c.screenshot) << said.toStdString();
    EXPECT_EQ(o.view, c.view) << said.toStdString();
  }
}

}  // namespace
}  // namespace difral::gui
