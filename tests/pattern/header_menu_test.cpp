/*
 * Checks the two header options of a session: how many lines to ignore and whether there is a
 * header at all. Scripted answers stand in for the user, and each call is judged by its return
 * value, the session and the report.
 */
#include "pattern/header_menu.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace difral {
namespace {

TEST(HeaderMenu, IgnoreLinesCaptionsAndReports) {
  // A fraction is cut (2.5 gives 2) and a negative count is kept. Text that is no number and a
  // cancelled prompt both give 0, with a caption of their own and no report.
  struct Case {
    std::optional<std::string> answer;
    long lines;
    std::string caption;
    std::vector<std::string> report;
  } cases[] = {
      {"0", 0, "&Ignore : none", {"All file will be read."}},
      {"1", 1, "&Ignore the first line", {"The first line will be ignored."}},
      {"3", 3, "&Ignore the first 3 lines", {"The first 3 lines will be ignored."}},
      {"2.5", 2, "&Ignore the first 2 lines", {"The first 2 lines will be ignored."}},
      {"-2", -2, "&Ignore the first -2 lines", {"The first -2 lines will be ignored."}},
      {"many", 0, "&Ignore first: none", {}},
      {std::nullopt, 0, "&Ignore first: none", {}},
  };
  for (const auto& c : cases) {
    Session session;
    // Starting at 7 shows that even a cancelled prompt overwrites the old count.
    session.ignoreLines = 7;
    testing::ScriptedUi ui;
    ui.answerInput("How many lines want to ignore ?", c.answer);
    EXPECT_EQ(askIgnoreLines(session, ui), c.caption);
    EXPECT_EQ(session.ignoreLines, c.lines);
    EXPECT_EQ(ui.lines(), c.report);
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].title, "Difral 2.0");
    EXPECT_EQ(ui.prompts[0].defaultText, "1");
  }
}

TEST(HeaderMenu, NoHeaderReportsOnlyWhenChecked) {
  Session session;
  testing::ScriptedUi ui;
  EXPECT_TRUE(toggleNoHeader(session, ui));
  EXPECT_FALSE(toggleNoHeader(session, ui));
  EXPECT_EQ(ui.lines(), std::vector<std::string>{"No header in the inputfile."});
}

}  // namespace
}  // namespace difral
