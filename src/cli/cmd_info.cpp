#include <ostream>

#include "cli/cli_commands.h"
#include "cli/cli_pattern.h"
#include "text/numbers.h"

namespace difral::cli {

int runInfo(CliContext& ctx) {
  Args args(ctx.args, kReadOptions, kReadFlags);
  if (args.positional().size() != 1) throw UsageError("info takes one file");
  ConsoleUi ui(ctx.err, true);
  Session session;
  applyPatternOptions(args, session);
  if (!loadPattern(args.value("from").value_or(""), args.positional()[0], session, ui, ctx.err))
    return kFailed;
  const Pattern& p = session.pattern;
  auto yes = [](bool b) { return b ? "true" : "false"; };
  ctx.out << "points: " << p.nPoints << '\n'
          << "start: " << text::plainNumber(p.xStart) << '\n'
          << "step: " << text::plainNumber(p.xStep) << '\n'
          << "end: " << text::plainNumber(p.xEnd) << '\n'
          << "title: " << p.title << '\n'
          << "have_x: " << yes(p.haveX) << '\n'
          << "have_range: " << yes(p.haveRange) << '\n'
          << "have_data: " << yes(p.haveData) << '\n'
          << "have_z: " << yes(p.haveZ) << '\n';
  return kOk;
}

}  // namespace difral::cli
