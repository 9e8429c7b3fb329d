#pragma once
// A shell that starts nothing: it records what the command asked for and answers as a test
// says. A program waited for is played by `onWait`, which may write the files the real program
// would leave in the working folder (a generator's listing, say).
#include <functional>
#include <string>
#include <vector>

#include "app/shell.h"

namespace difral::testing {

class FakeShell : public Shell {
 public:
  std::vector<std::string> openedDocuments;
  std::vector<ProgramStart> started;  // startProgram, in order
  std::vector<ProgramStart> waited;   // waitForProgram, in order
  std::vector<std::chrono::milliseconds> timeLimits;
  bool startSucceeds = true;
  // Plays the waited-for program; without it the program ends at once with status 0.
  std::function<ProgramResult(const ProgramStart&)> onWait;

  bool openDocument(std::string_view target, const std::filesystem::path&) override {
    openedDocuments.emplace_back(target);
    return startSucceeds;
  }
  bool startProgram(const ProgramStart& start) override {
    started.push_back(start);
    return startSucceeds;
  }
  ProgramResult waitForProgram(const ProgramStart& start,
                               std::chrono::milliseconds timeLimit) override {
    waited.push_back(start);
    timeLimits.push_back(timeLimit);
    return onWait ? onWait(start) : ProgramResult::exited(start.program, 0);
  }
};

}  // namespace difral::testing
