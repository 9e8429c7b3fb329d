// The plain process runner: programs by absolute path with an argument list, no shell.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "app/shell.h"
#include "text/lines.h"

// Starts other programs on Linux and tells the caller how that went. startProgram forks twice and
// lets the program go, openDocument hands its target to xdg-open through it, and waitForProgram
// spawns, collects both output streams and waits under a time limit. Fd closes the pipe ends on
// every return path. Some are closed earlier on purpose: end of file on a pipe tells the parent
// that output is over or that an exec worked.
extern char** environ;

namespace difral {

namespace {

std::string errorText(int error) { return std::system_category().message(error); }

// argv for exec: the program path first, then the arguments; pointers into `start`.
std::vector<char*> argvOf(const std::string& path, const ProgramStart& start) {
  std::vector<char*> argv;
  // The pointers are only borrowed: `path` and `start` must outlive the vector and stay unchanged.
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const auto& a : start.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// A file descriptor closed when it goes out of scope.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  // Without an argument this leaves -1, so the destructor does not close the same number twice.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

bool makePipe(Fd& readEnd, Fd& writeEnd) {
  int fds[2];
  // Close-on-exec keeps these descriptors out of the started program; the copies made by dup2 onto
  // 1 and 2 lack the flag and survive.
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  readEnd.reset(fds[0]);
  writeEnd.reset(fds[1]);
  return true;
}

void appendLines(std::vector<std::string>& out, const std::string& text) {
  text::LineCursor lines(text);
  while (!lines.atEnd()) out.emplace_back(lines.next());
}

}  // namespace

std::vector<std::string> ProgramResult::reportLines() const {
  std::vector<std::string> lines;
  if (!reason.empty()) lines.push_back(reason);
  appendLines(lines, output);
  appendLines(lines, errors);
  return lines;
}

ProgramResult ProgramResult::notStarted(const std::filesystem::path& program,
                                        std::string_view why) {
  ProgramResult r;
  r.reason = "Could not start " + program.string() + ": " + std::string(why);
  return r;
}

ProgramResult ProgramResult::timedOut(const std::filesystem::path& program,
                                      std::chrono::milliseconds limit) {
  ProgramResult r;
  r.status = Status::TimedOut;
  const auto ms = limit.count();
  // Whole seconds are given as such: 60000 becomes "60 s", while 1500 stays "1500 ms".
  r.reason = "The program " + program.string() + " did not end within " +
             (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms") +
             " and was stopped.";
  return r;
}

ProgramResult ProgramResult::exited(const std::filesystem::path& program, int exitCode) {
  ProgramResult r;
  r.status = Status::Finished;
  r.exitCode = exitCode;
  if (exitCode != 0)
    r.reason =
        "The program " + program.string() + " ended with status " + std::to_string(exitCode) + ".";
  return r;
}

ProgramResult ProgramResult::crashed(const std::filesystem::path& program, int signal) {
  ProgramResult r;
  r.status = Status::Crashed;
  r.reason = "The program " + program.string() +
             (signal > 0 ? " was ended by signal " + std::to_string(signal) + "." : " crashed.");
  return r;
}

bool ProcessShell::startProgram(const ProgramStart& start) {
  const std::string path = start.program.string();
  const std::string folder = start.workingFolder.string();
  // Built before the fork, since the child may not allocate memory.
  std::vector<char*> argv = argvOf(path, start);
  Fd errRead, errWrite;
  if (!start.program.is_absolute() || !makePipe(errRead, errWrite)) return false;

  // Started twice removed, so that it is nobody's child here and never left as a zombie. Only
  // async-signal-safe calls between fork and exec.
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::setsid();
    const pid_t grandchild = ::fork();
    // The middle process ends at once, so the parent's wait is short and the grandchild passes to
    // another parent. Its status, 0 or 1, tells whether the second fork worked.
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    int error = 0;
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
      error = errno;
    } else {
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
      }
      ::execv(path.c_str(), argv.data());
      error = errno;
    }
    [[maybe_unused]] auto written = ::write(errWrite.get(), &error, sizeof error);
    ::_exit(127);
  }
  // The parent's own copy must go first, or the read below would never see end of file.
  errWrite.reset();
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  int error = 0;
  ssize_t n;
  // Blocks until the grandchild's exec closes the last write end, which gives 0 bytes, or until it
  // sends the errno of a failed chdir or execv, which gives sizeof error bytes.
  while ((n = ::read(errRead.get(), &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return n == 0;  // the pipe closed on exec: the program runs
}

ProgramResult ProcessShell::waitForProgram(const ProgramStart& start,
                                           std::chrono::milliseconds timeLimit) {
  const std::string path = start.program.string();
  if (!start.program.is_absolute())
    return ProgramResult::notStarted(start.program, "the path is not absolute");
  std::vector<char*> argv = argvOf(path, start);
  Fd outRead, outWrite, errRead, errWrite;
  if (!makePipe(outRead, outWrite) || !makePipe(errRead, errWrite))
    return ProgramResult::notStarted(start.program, errorText(errno));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outWrite.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, errWrite.get(), 2);
  const std::string folder = start.workingFolder.string();
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With these kept open here, the streams would not reach end of file after the program ended.
  outWrite.reset();
  errWrite.reset();
  if (spawned != 0) return ProgramResult::notStarted(start.program, errorText(spawned));

  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  std::array<Fd*, 2> streams = {&outRead, &errRead};
  std::string output, errors;
  std::array<std::string*, 2> sinks = {&output, &errors};
  int status = 0;
  bool ended = false;
  // Output is drained while waiting, not afterwards: a program that fills a pipe nobody reads
  // would block and never end. Each round reads what is ready, checks for the program's end, then
  // the limit, then calls idle_.
  for (;;) {
    std::array<pollfd, 2> fds{};
    nfds_t count = 0;
    // Closed streams are left out of the poll, so slot and stream can differ: with standard output
    // closed and errors open, fds[0] is the error stream and which[0] is 1.
    std::array<int, 2> which{};
    for (int i = 0; i < 2; ++i)
      if (streams[i]->get() >= 0) {
        fds[count] = {streams[i]->get(), POLLIN, 0};
        which[count++] = i;
      }
    // The 20 ms bound the wait, so that a silent program still has its end and its limit checked
    // and idle_ is still called.
    if (count > 0 && ::poll(fds.data(), count, 20) > 0) {
      for (nfds_t k = 0; k < count; ++k) {
        if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
        if (n > 0)
          sinks[which[k]]->append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
          streams[which[k]]->reset();
      }
    } else if (count == 0) {
      // Both streams can close while the program runs on; without this pause the loop would spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Once waitpid has collected the process its pid may be reused, so neither waitpid nor kill is
    // called on it again.
    if (!ended) {
      const pid_t done = ::waitpid(pid, &status, WNOHANG);
      ended = done == pid;
    }
    // Done when the program has ended and its output is read (or nobody else holds the pipes).
    if (ended && (count == 0 || (outRead.get() < 0 && errRead.get() < 0))) break;
    // A process the program left behind may still hold the pipes. The limit ends that wait too,
    // but the result is then the program's own ending, not TimedOut.
    if (ended && std::chrono::steady_clock::now() > deadline) break;
    if (!ended && std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      // Collects the killed process, so that no zombie stays.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      ProgramResult result = ProgramResult::timedOut(start.program, timeLimit);
      result.output = std::move(output);
      result.errors = std::move(errors);
      return result;
    }
    if (idle_) idle_();
  }
  ProgramResult result =
      WIFEXITED(status)
          ? ProgramResult::exited(start.program, WEXITSTATUS(status))
          : ProgramResult::crashed(start.program, WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  result.output = std::move(output);
  result.errors = std::move(errors);
  return result;
}

bool ProcessShell::openDocument(std::string_view target,
                                const std::filesystem::path& workingFolder) {
  const std::filesystem::path opener = findOnPath("xdg-open");
  if (opener.empty() || target.empty()) return false;
  return startProgram({opener, {std::string(target)}, workingFolder, WindowState::Normal});
}

Shell& plainShell() {
  static ProcessShell shell;
  return shell;
}

std::filesystem::path findOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  // The fallback serves only an unset PATH; one that is set but empty finds nothing.
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // "/opt/bin:/bin" gives "/opt/bin" first and leaves "/bin"; without a colon nothing is left
    // and the loop ends after this folder.
    folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
    if (folder.empty() || folder.front() != '/') continue;  // only absolute folders
    std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::filesystem::path ownProgramFolder() {
  std::error_code ec;
  // On Linux this link names the running executable, whatever the current folder or PATH.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe.parent_path();
}

std::filesystem::path findGenerator(const std::filesystem::path& folder) {
  const std::filesystem::path base = folder.empty() ? ownProgramFolder() : folder;
  if (base.empty()) return {};
  std::filesystem::path candidate = base / kGeneratorName;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(candidate, ec) || ::access(candidate.c_str(), X_OK) != 0)
    return {};
  return std::filesystem::absolute(candidate, ec);
}

}  // namespace difral
