// difral2-cli convert --out-dir DIR FILE...: the batch form of convert.
#include <ostream>

#include "cli/cli_commands.h"
#include "cli/cli_pattern.h"
#include "pattern/batch_convert.h"

namespace difral::cli {

// Expects --to and --out-dir to be present, as both are dereferenced untested; runConvert checks
// them before calling. The Session here holds no pattern: it only lets applyPatternOptions parse
// the read options, which are then copied into the request.
int runBatchConvert(CliContext& ctx, const Args& args) {
  if (args.positional().empty()) throw UsageError("convert --out-dir takes one or more FILEs");
  BatchRequest request;
  request.toId = *args.value("to");
  request.fromId = args.value("from").value_or("");
  request.outDir = *args.value("out-dir");
  request.force = args.flag("force");
  Session session;
  request.range = applyPatternOptions(args, session);
  request.ignoreLines = session.ignoreLines;
  request.noHeader = session.noHeader;
  for (const auto& word : args.positional()) request.inputs.emplace_back(word);
  if (!std::filesystem::is_directory(request.outDir)) {
    ctx.err << "the output folder " << request.outDir.string() << " does not exist\n";
    return kFailed;
  }
  BatchResult result;
  try {
    result = convertBatch(request);
  } catch (const std::invalid_argument& e) {
    // A request that convertBatch rejects as a whole is reported like a wrong command line, not as
    // a failed conversion.
    throw UsageError(e.what());
  }
  for (const auto& item : result.items) ctx.out << batchLine(item) << '\n';
  ctx.out << batchSummary(result) << '\n';
  // One failed file is enough for a failing exit status, but the line of every item has been
  // printed by then.
  return result.failed > 0 ? kFailed : kOk;
}

}  // namespace difral::cli
