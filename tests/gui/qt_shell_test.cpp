/*
 * Runs small shell scripts through QtShell and checks the output, the error text, the status and
 * the reason it reports. The scripts are written into a temporary folder, so the tests depend on a
 * POSIX shell and on no other program of the project.
 */
#include "gui/qt_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTimer>

#include "support/temp_dir.h"

namespace difral::gui {
namespace {

using namespace std::chrono_literals;

// Writes the body behind a "#!/bin/sh" line and sets the execute bits, since the file is started
// directly as a program.
std::filesystem::path script(const testing::TempDir& dir, std::string_view name,
                             std::string_view body) {
  const auto path = dir.write(name, "#!/bin/sh\n" + std::string(body) + "\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

TEST(QtShell, WaitsWithTheArgumentListInTheChildsFolder) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.file("work"));
  const auto prog = script(dir, "echo.sh",
                           "sleep 0.2; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; pwd; "
                           "echo oops >&2");
  const auto before = std::filesystem::current_path();
  QtShell shell;
  bool waitingSeen = false, timerRan = false;
  // Queued now, but it can fire only once an event loop runs, which here is inside
  // waitForProgram(). The script's sleep of 0.2 s leaves time for that.
  QTimer::singleShot(0, [&] {
    timerRan = true;  // the event loop runs while the program is waited for
    waitingSeen = shell.waiting();
  });
  const ProgramResult r =
      shell.waitForProgram({prog, {"x", "> debug", "$HOME"}, dir.file("work")}, 5s);
  EXPECT_TRUE(r.succeeded()) << r.reason;
  // The arguments arrive unchanged: no shell expands "$HOME" or treats "> debug" as a redirection.
  EXPECT_EQ(r.output, "[x]\n[> debug]\n[$HOME]\n" + dir.file("work").string() + "\n");
  EXPECT_EQ(r.errors, "oops\n");
  EXPECT_FALSE(shell.waiting());
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_TRUE(timerRan);
  EXPECT_TRUE(waitingSeen);
}

TEST(QtShell, FailuresAndTheTimeLimit) {
  testing::TempDir dir;
  QtShell shell;
  const auto failing = script(dir, "fail.sh", "echo broken >&2; exit 2");
  ProgramResult r = shell.waitForProgram({failing, {}, dir.path()}, 5s);
  EXPECT_EQ(r.reportLines(),
            (std::vector<std::string>{"The program " + failing.string() + " ended with status 2.",
                                      "broken"}));
  r = shell.waitForProgram({dir.file("missing"), {}, dir.path()}, 5s);
  EXPECT_EQ(r.status, ProgramResult::Status::NotStarted);
  // The script exists in the child's folder, yet its bare name is not looked up there.
  r = shell.waitForProgram({"fail.sh", {}, dir.path()}, 5s);
  EXPECT_EQ(r.status, ProgramResult::Status::NotStarted);

  // exec replaces the shell with sleep, so stopping the process ends the sleep itself and leaves
  // no child behind.
  const auto slow = script(dir, "slow.sh", "echo started; exec sleep 30");
  const auto t0 = std::chrono::steady_clock::now();
  r = shell.waitForProgram({slow, {}, dir.path()}, 300ms);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
  EXPECT_EQ(r.status, ProgramResult::Status::TimedOut);
  EXPECT_EQ(r.output, "started\n");
  EXPECT_EQ(r.reason,
            "The program " + slow.string() + " did not end within 300 ms and was stopped.");
}

}  // namespace
}  // namespace difral::gui
