/*
 * Holds the table of subcommands and sends a command line to the matching row. runCli first deals
 * with an empty line and the general help and version words, then looks for a row whose name
 * equals the first word and calls its function with the remaining words. The function's return
 * value becomes the exit code, and a UsageError thrown on the way is turned into a message and the
 * usage code. Text the user asked for goes to out, complaints go to err.
 */
#include "cli/cli_commands.h"

#include <ostream>

#include "cli/args.h"

namespace difral::cli {

const std::vector<CliCommand>& cliCommands() {
  // Built at the first call and kept for the whole run, so the returned reference stays valid.
  // Rows that leave out the fourth member get a null help pointer, which runCli tests before
  // calling it.
  static const std::vector<CliCommand> table = {
      {"formats", "difral2-cli formats", runFormats},
      {"info", "difral2-cli info [--from ID|auto] [--ignore N] [--no-header] FILE", runInfo},
      {"convert",
       "difral2-cli convert [--from ID|auto] --to ID [--start X --step S] [--ignore N] "
       "[--no-header] [--quiet] IN OUT\n"
       "  difral2-cli convert [--from ID|auto] --to ID [--start X --step S] [--ignore N] "
       "[--no-header] --out-dir DIR [--force] FILE...",
       runConvert},
      {"process",
       "difral2-cli process [--from ID|auto] [--start X --step S] IN [--smooth-sg] [--smooth-avg N] "
       "[--smooth-mw N,P] [--background A,C,I] [--ka2 TUBE,RATIO,SHIFT] [--scale F] [--add C] "
       "[--zero Z] --to ID OUT",
       runProcess},
      {"peaks",
       "difral2-cli peaks [--from ID] [--start X --step S] IN [STEP ...] --height H --distance W",
       runPeaks},
      {"clean", "difral2-cli clean [--quiet] IN OUT", runClean},
      {"hstdmp", "difral2-cli hstdmp [--quiet] LST", runHstdmp},
      {"reflist", "difral2-cli reflist [--batch N] [--quiet] RFL OUT", runReflist},
      {"hkl",
       "difral2-cli hkl --type TYPE --cell a,b,c,alpha,beta,gamma --wavelength L --limit 2THETA "
       "[--max H,K,L] [--symbol S] [--quiet]",
       runHkl},
      {"refine",
       "difral2-cli refine --method lsq|newton|search|ed --type "
       "cubic|tetragonal|orthorhombic|rhombohedral|hexagonal|monoclinic|triclinic --cell "
       "a,b,c,alpha,beta,gamma --wavelength L --data FILE [--datatype 2theta|theta|d|energy] "
       "--refine LIST [--cycles N] [--width PCT] [--rounds C] [--standard FILE --degree P] "
       "[--lattice P|I|F|A|B|C|R]",
       runRefine},
      {"sglist",
       "difral2-cli sglist --cell a,b,c,alpha,beta,gamma --wavelength L --symbol S --limit 2THETA "
       "[--type TYPE] [--raw]",
       runSglist},
      {"assign",
       "difral2-cli assign --data FILE --datatype 2theta|theta|d --cell a,b,c,alpha,beta,gamma "
       "--wavelength L --symbol S [--type TYPE] [--tolerance 0.02]",
       runAssign},
      {"dicvol",
       "difral2-cli dicvol --data FILE --datatype 2theta|theta|d --wavelength L [--title T] "
       "[field options] OUT",
       runDicvol, dicvolHelp},
      {"ito",
       "difral2-cli ito --data FILE --datatype 2theta|theta|d --wavelength L [--title T] "
       "[field options] OUT",
       runIto, itoHelp},
      {"treor",
       "difral2-cli treor --data FILE --datatype 2theta|theta|d --wavelength L [--title T] "
       "[field options] OUT",
       runTreor, treorHelp},
      {"all-three",
       "difral2-cli all-three --data FILE --datatype 2theta|theta|d --wavelength L [--title T] "
       "[--lines-sent N] DICVOL_FOLDER ITO_FOLDER TREOR_FOLDER",
       runAllThree},
      {"dicvol-paste", "difral2-cli dicvol-paste OUTPUT", runDicvolPaste},
      {"decimate",
       "difral2-cli decimate --format fou|rfl|hkl --cell a,b,c,alpha,beta,gamma --wavelength L "
       "[--width 0.01] [--batch N] IN OUT",
       runDecimate},
  };
  return table;
}

namespace {
bool isHelp(const std::string& word) { return word == "--help" || word == "-h"; }
}  // namespace

int runCli(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  // The stream is a parameter because the same list is an answer on out when asked for and part of
  // an error on err.
  auto printUsage = [](std::ostream& to) {
    to << "usage:\n";
    for (const auto& c : cliCommands()) to << "  " << c.usage << '\n';
  };
  auto usage = [&]() {
    printUsage(err);
    return kUsage;
  };
  // Has to come first, since the tests below read words[0].
  if (words.empty()) return usage();
  // Asked for, the usage and the version go to standard output and are a success.
  if (isHelp(words[0])) {
    printUsage(out);
    return kOk;
  }
  if (words[0] == "--version") {
    out << kCliVersion;
    return kOk;
  }
  for (const auto& c : cliCommands()) {
    if (c.name != words[0]) continue;
    // Help is recognised only as the single word after the name: "hkl --help" prints the usage,
    // while with a further word the command runs and gets "--help" as an ordinary argument.
    if (words.size() == 2 && isHelp(words[1])) {
      out << "usage: " << c.usage << '\n';
      if (c.help) c.help(out);
      return kOk;
    }
    // The subcommand's name is dropped, so for "clean IN OUT" the function sees only IN and OUT.
    CliContext ctx{std::vector<std::string>(words.begin() + 1, words.end()), out, err};
    try {
      return c.run(ctx);
    } catch (const UsageError& e) {
      // Prints only this command's usage line, not the whole list. Other exception types are not
      // caught here and pass on to the caller.
      err << e.what() << "\nusage: " << c.usage << '\n';
      return kUsage;
    }
  }
  // Reached only when no row has the name, because a match returns from inside the loop.
  err << "unknown command: " << words[0] << '\n';
  return usage();
}

}  // namespace difral::cli
