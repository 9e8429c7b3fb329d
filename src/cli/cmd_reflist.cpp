#include "cli/args.h"
#include "cli/cli_commands.h"
#include "cli/console_ui.h"
#include "pattern/gsas_listings.h"

namespace difral::cli {

// Read REFLIST: the records of a GSAS reflection file appended to OUT as SHELX lines.
int runReflist(CliContext& ctx) {
  Args args(ctx.args, {"batch"}, {"quiet"});
  if (args.positional().size() != 2) throw UsageError("reflist takes RFL and OUT");
  // The window reads the batch number as a 16-bit whole number.
  const long batch = args.whole("batch", -32768, 32767).value_or(0);
  ConsoleUi ui(ctx.err, args.flag("quiet"));
  if (!convertReflist(args.positional()[0], args.positional()[1], batch, ui)) {
    ui.showFailure();
    return kFailed;
  }
  return kOk;
}

}  // namespace difral::cli
