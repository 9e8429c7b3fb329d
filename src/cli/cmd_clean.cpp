#include "cli/args.h"
#include "cli/cli_commands.h"
#include "cli/console_ui.h"
#include "pattern/pattern_tools.h"

namespace difral::cli {

// Remove strange characters: IN copied to OUT with unusual characters made blanks.
int runClean(CliContext& ctx) {
  Args args(ctx.args, {}, {"quiet"});
  if (args.positional().size() != 2) throw UsageError("clean takes IN and OUT");
  ConsoleUi ui(ctx.err, args.flag("quiet"));
  if (!cleanFile(args.positional()[0], args.positional()[1], ui)) {
    ui.showFailure();
    return kFailed;
  }
  return kOk;
}

}  // namespace difral::cli
