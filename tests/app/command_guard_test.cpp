/*
 * Checks two ways of running a command so that no exception escapes: one reports its text to the
 * user, the other only returns whether the work finished.
 */
#include "app/command_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/scripted_ui.h"

namespace difral {
namespace {

TEST(CommandGuard, ReportsWhatACommandLetThrough) {
  testing::ScriptedUi ui;
  runGuarded(ui, [] { throw std::runtime_error("Untrappeable error..."); });
  bool ran = false;
  runGuarded(ui, [&ran] { ran = true; });
  EXPECT_TRUE(ran);
  // The second command ended normally and added no line.
  EXPECT_EQ(ui.lines(), std::vector<std::string>{"Untrappeable error..."});
}

TEST(CommandGuard, SilentEndsSayWhetherTheWorkFinished) {
  EXPECT_TRUE(endSilentlyOnFailure([] {}));
  EXPECT_FALSE(endSilentlyOnFailure([] { throw std::invalid_argument("no"); }));
}

}  // namespace
}  // namespace difral
