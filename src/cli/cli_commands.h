#pragma once
// The subcommands of difral2-cli. Each lives in its own source and has one row in the table.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace difral::cli {

// Exit codes: 0 success, 1 the work failed, 2 a usage error.
inline constexpr int kOk = 0, kFailed = 1, kUsage = 2;

// What `difral2-cli --version` prints.
inline constexpr std::string_view kCliVersion = "difral2-cli 2.0\n";

struct CliContext {
  std::vector<std::string> args;  // the words after the subcommand's name
  std::ostream& out;
  std::ostream& err;
};

struct CliCommand {
  std::string_view name;
  std::string_view usage;
  int (*run)(CliContext&);
  void (*help)(std::ostream&) = nullptr;  // more than the usage line for --help
};

const std::vector<CliCommand>& cliCommands();

// Runs difral2-cli with its words (without the program's name); what main() calls.
int runCli(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

int runFormats(CliContext&);
int runInfo(CliContext&);
int runConvert(CliContext&);
class Args;
// convert with --out-dir: every FILE into the folder (cmd_batch.cpp).
int runBatchConvert(CliContext& ctx, const Args& args);
int runProcess(CliContext&);
int runPeaks(CliContext&);
int runClean(CliContext&);
int runHstdmp(CliContext&);
int runReflist(CliContext&);
int runHkl(CliContext&);
int runRefine(CliContext&);
int runSglist(CliContext&);
int runAssign(CliContext&);
int runDicvol(CliContext&);
int runIto(CliContext&);
int runTreor(CliContext&);
int runDicvolPaste(CliContext&);
int runAllThree(CliContext&);
int runDecimate(CliContext&);
void dicvolHelp(std::ostream&);
void itoHelp(std::ostream&);
void treorHelp(std::ostream&);

}  // namespace difral::cli
