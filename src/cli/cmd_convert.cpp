/*
 * Converts one pattern file to another format, or hands over to runBatchConvert when --out-dir is
 * given. The single form applies the options to a session, loads the input into it and saves from
 * it, stopping at the first step that fails.
 */
#include <ostream>

#include "cli/cli_commands.h"
#include "cli/cli_pattern.h"

namespace difral::cli {

int runConvert(CliContext& ctx) {
  std::set<std::string> valued = kReadOptions;
  valued.insert({"to", "start", "step", "out-dir"});
  std::set<std::string> flags = kReadFlags;
  flags.insert("force");
  Args args(ctx.args, valued, flags);
  const auto from = args.value("from");
  const auto to = args.value("to");
  if (!to) throw UsageError("convert needs --to");
  if (args.value("out-dir")) return runBatchConvert(ctx, args);
  // Reached only without --out-dir, so the batch form's flag is refused here instead of being
  // ignored.
  if (args.flag("force")) throw UsageError("--force goes with --out-dir");
  if (args.positional().size() != 2) throw UsageError("convert takes IN and OUT");
  const bool quiet = args.flag("quiet");
  ConsoleUi ui(ctx.err, quiet);
  Session session;
  const auto range = applyPatternOptions(args, session);
  if (!loadPattern(from.value_or(""), args.positional()[0], session, ui, ctx.err, !quiet))
    return kFailed;
  if (!savePattern(*to, args.positional()[1], session, range, ui, ctx.err)) return kFailed;
  return kOk;
}

}  // namespace difral::cli
