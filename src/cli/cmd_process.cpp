// difral2-cli process: the graph window's processing steps on a pattern file.
#include <ostream>

#include "cli/cli_commands.h"
#include "cli/cli_pattern.h"
#include "cli/graph_steps.h"

namespace difral::cli {

int runProcess(CliContext& ctx) {
  std::set<std::string> valued = kReadOptions;
  valued.insert({"to", "start", "step"});
  valued.insert(kStepOptions.begin(), kStepOptions.end());
  std::set<std::string> flags = kReadFlags;
  flags.insert(kStepFlags.begin(), kStepFlags.end());
  Args args(ctx.args, valued, flags);
  const auto to = args.value("to");
  if (!to) throw UsageError("process needs --to");
  if (args.positional().size() != 2) throw UsageError("process takes IN and OUT");
  const bool quiet = args.flag("quiet");
  ConsoleUi ui(ctx.err, quiet);
  Session session;
  const auto range = applyPatternOptions(args, session);
  if (!loadPattern(args.value("from").value_or(""), args.positional()[0], session, ui, ctx.err,
                   !quiet))
    return kFailed;
  GraphRun run(session, ui, ctx.err);
  if (!run.open(range) || !run.runSteps(args)) return kFailed;
  run.keepResult();
  if (!savePattern(*to, args.positional()[1], session, range, ui, ctx.err)) return kFailed;
  return kOk;
}

}  // namespace difral::cli
