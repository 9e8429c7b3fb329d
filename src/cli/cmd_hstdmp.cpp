#include <filesystem>

#include "cli/args.h"
#include "cli/cli_commands.h"
#include "cli/console_ui.h"
#include "pattern/gsas_listings.h"

namespace difral::cli {

// Read HSTDMP: the profile table of a GSAS listing into "_hstdmp.dat" beside it.
int runHstdmp(CliContext& ctx) {
  Args args(ctx.args, {}, {"quiet"});
  if (args.positional().size() != 1) throw UsageError("hstdmp takes LST");
  ConsoleUi ui(ctx.err, args.flag("quiet"));
  const auto listing = std::filesystem::absolute(args.positional()[0]);
  if (!convertHstdmp(listing, ui)) {
    ui.showFailure();
    return kFailed;
  }
  return kOk;
}

}  // namespace difral::cli
