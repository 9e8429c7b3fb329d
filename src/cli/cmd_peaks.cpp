// difral2-cli peaks: the graph window's peak search, printed as its text export.
#include <ostream>

#include "cli/cli_commands.h"
#include "cli/cli_pattern.h"
#include "cli/graph_steps.h"
#include "graph/peak_list.h"
#include "text/clock.h"

namespace difral::cli {

// Both search settings are required and are passed on as text. Reading and processing must succeed
// before findPeaks runs, which the short-circuit below ensures.
int runPeaks(CliContext& ctx) {
  const Args args = stepCommandArgs(ctx.args, {"height", "distance"});
  const auto height = args.value("height");
  const auto distance = args.value("distance");
  if (!height || !distance) throw UsageError("peaks needs --height and --distance");
  if (args.positional().size() != 1) throw UsageError("peaks takes one file");
  ConsoleUi ui(ctx.err, args.flag("quiet"));
  Session session;
  GraphRun run(session, ui, ctx.err);
  if (!run.readAndProcess(args) || !run.findPeaks(*height, *distance)) return kFailed;
  std::string listing = peakListText(run.state().peaks, true, text::now());
  // Carriage returns are dropped, so the listing's line ends become plain newlines on standard
  // output.
  std::string lines;
  for (char c : listing)
    if (c != '\r') lines.push_back(c);
  ctx.out << lines;
  return kOk;
}

}  // namespace difral::cli
