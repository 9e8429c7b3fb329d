// difral2-cli process: the graph window's processing steps on a pattern file.
#include <ostream>

#include "cli/cli_commands.h"
#include "cli/cli_pattern.h"
#include "cli/graph_steps.h"

namespace difral::cli {

// Reads IN, runs the processing steps on it and writes the result to OUT in the format --to.
int runProcess(CliContext& ctx) {
  const Args args = stepCommandArgs(ctx.args, {"to"});
  const auto to = args.value("to");
  if (!to) throw UsageError("process needs --to");
  if (args.positional().size() != 2) throw UsageError("process takes IN and OUT");
  const bool quiet = args.flag("quiet");
  ConsoleUi ui(ctx.err, quiet);
  Session session;
  GraphRun run(session, ui, ctx.err);
  if (!run.readAndProcess(args, !quiet)) return kFailed;
  // savePattern writes the pattern held by the session, so the processed result has to be kept
  // there first.
  run.keepResult();
  if (!savePattern(*to, args.positional()[1], session, run.range(), ui, ctx.err)) return kFailed;
  return kOk;
}

}  // namespace difral::cli
