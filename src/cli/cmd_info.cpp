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
  // A file of X values has no range of its own: its first and last X and the mean step (to
  // single precision, so that 10, 10.02, 10.04 give 0.02).
  double start = p.xStart, end = p.xEnd;
  std::string step = text::plainNumber(p.xStep);
  if (!p.haveRange && p.haveX && p.nPoints >= 1) {
    const auto n = static_cast<std::size_t>(p.nPoints);
    start = p.xData[1];
    end = p.xData[n];
    step = text::plainNumber(n > 1 ? static_cast<float>((end - start) / static_cast<double>(n - 1))
                                   : 0.0f);
  }
  ctx.out << "points: " << p.nPoints << '\n'
          << "start: " << text::plainNumber(start) << '\n'
          << "step: " << step << '\n'
          << "end: " << text::plainNumber(end) << '\n'
          << "title: " << p.title << '\n'
          << "have_x: " << yes(p.haveX) << '\n'
          << "have_range: " << yes(p.haveRange) << '\n'
          << "have_data: " << yes(p.haveData) << '\n'
          << "have_z: " << yes(p.haveZ) << '\n'
          << "no_number_lines: " << p.noNumberLines << '\n';
  return kOk;
}

}  // namespace difral::cli
