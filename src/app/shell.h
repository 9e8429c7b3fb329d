#pragma once
// The desktop shell as the commands use it: open a document with its handler, start a program
// on its own, or start one and wait for it. Programs are named by absolute path and get their
// arguments as a list, never through a command interpreter; the child is given its working
// folder, the program's own current folder never changes. The window program implements it with
// Qt (the window keeps painting while it waits), the command-line tool and the tests with the
// plain runner below.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace difral {

// How a started program's window should show (a hint; console programs have none).
enum class WindowState { Normal, Maximised, Minimised };

struct ProgramStart {
  std::filesystem::path program;        // absolute path of the executable
  std::vector<std::string> arguments;   // each reaches the program as one word, unchanged
  std::filesystem::path workingFolder;  // the child's current folder; empty: ours
  WindowState window = WindowState::Normal;
};

struct ProgramResult {
  enum class Status { Finished, NotStarted, TimedOut, Crashed };
  Status status = Status::NotStarted;
  int exitCode = -1;   // when Finished
  std::string output;  // what it wrote to standard output
  std::string errors;  // what it wrote to standard error
  std::string reason;  // why it did not start, was stopped or crashed

  bool succeeded() const { return status == Status::Finished && exitCode == 0; }
  // The captured output, for a report after a failure: the reason, then both streams.
  std::vector<std::string> reportLines() const;

  // The results every Shell gives, with the same reasons.
  static ProgramResult notStarted(const std::filesystem::path& program, std::string_view why);
  static ProgramResult timedOut(const std::filesystem::path& program,
                                std::chrono::milliseconds limit);
  static ProgramResult exited(const std::filesystem::path& program, int exitCode);
  static ProgramResult crashed(const std::filesystem::path& program, int signal);
};

inline constexpr std::chrono::milliseconds kDefaultTimeLimit{60000};

class Shell {
 public:
  virtual ~Shell() = default;

  // OpenDocument: a document file or a web address opened by the handler the desktop has
  // registered for it, which runs on its own. True when the handler was started.
  virtual bool openDocument(std::string_view target,
                            const std::filesystem::path& workingFolder) = 0;

  // StartProgram: the program runs on its own (an editor, a terminal) and is never waited for.
  // True when it started.
  virtual bool startProgram(const ProgramStart& start) = 0;

  // StartProgram and WaitForProgram: starts the program with its standard output and error
  // captured and returns when it has ended. One that runs longer than the limit is killed (that
  // process only) and reported as TimedOut.
  virtual ProgramResult waitForProgram(const ProgramStart& start,
                                       std::chrono::milliseconds timeLimit) = 0;
};

// The plain runner: fork/posix_spawn with the argument list, pipes for the output. `idle` runs
// every few milliseconds while it waits (a window's pending events, say).
class ProcessShell : public Shell {
 public:
  explicit ProcessShell(std::function<void()> idle = {}) : idle_(std::move(idle)) {}

  bool openDocument(std::string_view target, const std::filesystem::path& workingFolder) override;
  bool startProgram(const ProgramStart& start) override;
  ProgramResult waitForProgram(const ProgramStart& start,
                               std::chrono::milliseconds timeLimit) override;

 private:
  std::function<void()> idle_;
};

// The shell used where a Ui does not bring its own: the plain runner.
Shell& plainShell();

// The absolute path of a program found in the folders of PATH; empty when there is none.
std::filesystem::path findOnPath(std::string_view name);

// The running program's own folder (where mirlix lies beside it).
std::filesystem::path ownProgramFolder();

// The reflection generator's file name; it lies beside difral2 and difral2-cli, in the build
// tree's bin folder and where they are installed.
inline constexpr std::string_view kGeneratorName = "mirlix";

// The absolute path of the generator beside the running program (`folder`, when given, in
// place of the program's own); empty when there is no executable file of that name.
std::filesystem::path findGenerator(const std::filesystem::path& folder = {});

}  // namespace difral
