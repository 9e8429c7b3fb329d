// The scripted Ui the command tests run on: a command that asks what the script does not
// expect, or stops before it asked all the script holds, fails its test.
#include "support/scripted_ui.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace difral {
namespace {

using testing::ScriptedUi;

TEST(ScriptedUi, AScriptNotUsedUpFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUi ui;
        ui.answerInput("Enter initial 2 theta", "10").answerMessage("Incorrect values", Answer::Ok);
        ui.inputBox("Enter initial 2 theta", "", "");
      },
      "1 scripted answer(s) never asked for:\n  message box: \"Incorrect values\"");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUi ui;
        ui.answerFile(std::nullopt);
      },
      "file dialog");
}

TEST(ScriptedUi, AnAskTheScriptDoesNotExpectFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUi ui;
        ui.inputBox("Enter step 2 theta", "", "");
      },
      "unexpected input box: \"Enter step 2 theta\" (script is empty)");
}

TEST(ScriptedUi, AUsedUpScriptPasses) {
  ScriptedUi ui;
  ui.answerInput("Enter step 2 theta", "0.02").answerMessage("Done", Answer::Yes);
  EXPECT_EQ(ui.inputBox("Enter step 2 theta", "", ""), "0.02");
  EXPECT_EQ(ui.message("Done", "", Buttons::YesNo, Answer::No), Answer::Yes);
  EXPECT_TRUE(ui.finished());
}

}  // namespace
}  // namespace difral
