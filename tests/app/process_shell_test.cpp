/*
 * Runs real programs, small scripts written into a temporary folder, through ProcessShell. Waiting
 * for a program must give its output, its errors and the way it ended, whether it finished,
 * crashed, never started or ran out of time. Starting one without waiting must return at once, and
 * the last test covers finding the generator program.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "app/shell.h"
#include "support/temp_dir.h"

namespace difral {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;

// A small shell script made executable, standing in for an outside program.
std::filesystem::path script(const TempDir& dir, std::string_view name, std::string_view body) {
  // The first line names the interpreter, so the system can run the file directly once it is
  // executable.
  const auto path = dir.write(name, "#!/bin/sh\n" + std::string(body) + "\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

TEST(ProcessShell, ArgumentsReachTheProgramAsWordsInItsOwnFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("work"));
  // Prints each argument in brackets, so a split or joined word shows, then the working folder; it
  // also writes to the error stream and leaves a file behind.
  const auto prog = script(dir, "echo.sh",
                           "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; pwd; "
                           "echo oops >&2; touch made_here");
  const auto before = std::filesystem::current_path();
  ProcessShell shell;
  const ProgramResult r = shell.waitForProgram(
      {prog, {"_dflHKL", ">", "debug", "a b", "$HOME;*"}, dir.file("work")}, 5s);
  EXPECT_TRUE(r.succeeded()) << r.reason;
  // No shell between us and the program: "> debug" are two more words, nothing is expanded.
  EXPECT_EQ(r.output,
            "[_dflHKL]\n[>]\n[debug]\n[a b]\n[$HOME;*]\n" + dir.file("work").string() + "\n");
  EXPECT_EQ(r.errors, "oops\n");
  EXPECT_TRUE(std::filesystem::exists(dir.file("work/made_here")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("work/debug")));
  // The working folder was set for the started program alone; this process must stay where it was.
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(ProcessShell, FailuresSayWhatHappened) {
  TempDir dir;
  ProcessShell shell;
  const auto failing = script(dir, "fail.sh", "echo partial; echo broken >&2; exit 3");
  ProgramResult r = shell.waitForProgram({failing, {}, dir.path()}, 5s);
  EXPECT_EQ(r.status, ProgramResult::Status::Finished);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_FALSE(r.succeeded());
  // The report gives the reason first, then the output, then the errors, line by line.
  EXPECT_EQ(r.reportLines(),
            (std::vector<std::string>{"The program " + failing.string() + " ended with status 3.",
                                      "partial", "broken"}));

  r = shell.waitForProgram({dir.file("missing"), {}, dir.path()}, 5s);
  EXPECT_EQ(r.status, ProgramResult::Status::NotStarted);
  // rfind from position 0 tests for a beginning; the system's own wording after it is left open.
  EXPECT_EQ(r.reason.rfind("Could not start " + dir.file("missing").string() + ": ", 0), 0u);

  // The script does exist in the working folder, so only the rule against relative names can
  // refuse it.
  r = shell.waitForProgram({"fail.sh", {}, dir.path()}, 5s);
  EXPECT_EQ(r.status, ProgramResult::Status::NotStarted) << "a relative name is never searched";

  // $$ is the script's own process number, and signal 9 cannot be caught, so it never gets as far
  // as an exit status.
  const auto crashing = script(dir, "crash.sh", "kill -9 $$");
  r = shell.waitForProgram({crashing, {}, dir.path()}, 5s);
  EXPECT_EQ(r.status, ProgramResult::Status::Crashed);
  EXPECT_EQ(r.reason, "The program " + crashing.string() + " was ended by signal 9.");
}

TEST(ProcessShell, TheTimeLimitStopsThatProgramAndKeepsItsOutput) {
  TempDir dir;
  // exec puts sleep in the place of the script's shell, so stopping that one process leaves no
  // child behind that holds the output open.
  const auto slow = script(dir, "slow.sh", "echo started; exec sleep 30");
  int idles = 0;
  ProcessShell shell([&idles] { ++idles; });
  const auto t0 = std::chrono::steady_clock::now();
  const ProgramResult r = shell.waitForProgram({slow, {}, dir.path()}, 300ms);
  // Far below the 30 seconds of the sleep, with room for a slow machine above the 300 ms limit.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
  EXPECT_EQ(r.status, ProgramResult::Status::TimedOut);
  EXPECT_EQ(r.output, "started\n");
  EXPECT_EQ(r.reason,
            "The program " + slow.string() + " did not end within 300 ms and was stopped.");
  EXPECT_GT(idles, 3) << "the waiting side kept running its idle work";
  // No program runs here; this checks only that a limit of whole seconds is worded in seconds.
  EXPECT_EQ(ProgramResult::timedOut(slow, kDefaultTimeLimit).reason,
            "The program " + slow.string() + " did not end within 60 s and was stopped.");
}

TEST(ProcessShell, AStartedProgramRunsOnItsOwn) {
  TempDir dir;
  // The program sleeps for 200 ms, so a start that waited for it would miss the 150 ms limit
  // below.
  const auto prog = script(dir, "mark.sh", "sleep 0.2; pwd > \"$1\"");
  ProcessShell shell;
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(shell.startProgram({prog, {dir.file("mark").string()}, dir.path()}));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 150ms) << "not waited for";
  // Waits at most 100 times 50 ms, five seconds, for the file to appear.
  for (int i = 0; i < 100 && !std::filesystem::exists(dir.file("mark")); ++i)
    std::this_thread::sleep_for(50ms);
  // The redirection creates the file before pwd writes to it, so it may exist while still empty.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(dir.read("mark"), dir.path().string() + "\n");
  EXPECT_FALSE(shell.startProgram({dir.file("missing"), {}, dir.path()}));
  EXPECT_FALSE(shell.startProgram({prog, {}, dir.file("no such folder")}));
}

TEST(ProcessShell, TheGeneratorIsFoundBesideTheProgram) {
  // The tests run from the build tree's bin folder, where mirlix is built too.
  const auto generator = findGenerator();
  ASSERT_FALSE(generator.empty());
  EXPECT_TRUE(generator.is_absolute());
  EXPECT_EQ(generator.parent_path(), ownProgramFolder());
  EXPECT_EQ(generator.filename(), "mirlix");

  TempDir dir;
  EXPECT_TRUE(findGenerator(dir.path()).empty());
  // The right name alone is not enough: this file has no execute permission, unlike the script
  // that replaces it below.
  dir.write("mirlix", "not a program");
  EXPECT_TRUE(findGenerator(dir.path()).empty()) << "not executable";
  const auto fake = script(dir, "mirlix", "exit 0");
  EXPECT_EQ(findGenerator(dir.path()), fake);
}

}  // namespace
}  // namespace difral
