#include <ostream>

#include "cli/cli_commands.h"
#include "cli/cli_pattern.h"

namespace difral::cli {

int runConvert(CliContext& ctx) {
  std::set<std::string> valued = kReadOptions;
  valued.insert({"to", "start", "step"});
  Args args(ctx.args, valued, kReadFlags);
  const auto from = args.value("from");
  const auto to = args.value("to");
  if (!from || !to) throw UsageError("convert needs --from and --to");
  if (args.positional().size() != 2) throw UsageError("convert takes IN and OUT");
  ConsoleUi ui(ctx.err, args.flag("quiet"));
  Session session;
  const auto range = applyPatternOptions(args, session);
  if (!loadPattern(*from, args.positional()[0], session, ui, ctx.err)) return kFailed;
  if (!savePattern(*to, args.positional()[1], session, range, ui, ctx.err)) return kFailed;
  return kOk;
}

}  // namespace difral::cli
