#include <ostream>

#include "app/answers.h"
#include "cell/cell_panel.h"
#include "cell/hkl_listing.h"
#include "cli/args.h"
#include "cli/cell_options.h"
#include "cli/cli_commands.h"
#include "cli/console_ui.h"
#include "text/numbers.h"

namespace difral::cli {

// The reflections of a Bravais lattice, as "Compute HKL, d / theta" > "send to report pad "
// lists them: the table goes to standard output, the rest of the report to standard error.
int runHkl(CliContext& ctx) {
  Args args(ctx.args, {"type", "cell", "wavelength", "limit", "max", "symbol"}, {"quiet"});
  for (const char* required : {"type", "cell", "wavelength", "limit"})
    if (!args.value(required)) throw UsageError(std::string("--") + required + " is required");
  if (!args.positional().empty()) throw UsageError("hkl takes no file");

  cell::CellPanel panel;
  const auto cellParts = splitNumbers("cell", *args.value("cell"), 6);
  for (std::size_t i = 0; i < 6; ++i) panel.cellText[i] = cellParts[i];
  // Choosing the type after the values fills the fields the type fixes (a hexagonal gamma of
  // 120, right angles, b and c from a), as the window's selector does.
  cell::selectCellType(panel, cellTypeOf(*args.value("type")));

  cell::HklRequest request;
  request.cell = cell::cellOfPanel(panel);
  args.number("wavelength");
  request.wavelength = text::leadingNumber(*args.value("wavelength"));
  args.number("limit");
  const auto limit = answerAsSingle(args.value("limit"));
  if (!limit) throw UsageError("--limit does not fit");
  request.twoThetaLimit = *limit;
  const auto limits = splitNumbers("max", args.value("max").value_or("10,10,10"), 3);
  long* indexLimits[] = {&request.hmax, &request.kmax, &request.lmax};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto n = answerAsInteger(limits[i]);
    if (!n) throw UsageError("--max does not fit");
    *indexLimits[i] = *n;
  }
  if (!cell::allowedSymbols(request.cell.type).empty())
    request.symbol = args.value("symbol").value_or("P");
  else if (args.value("symbol"))
    throw UsageError("a " + *args.value("type") + " cell takes no --symbol");

  ConsoleUi ui(ctx.err, args.flag("quiet"));
  const auto list = cell::computeHkl(request, ui);
  if (!list) {
    ui.showFailure();
    return kFailed;
  }
  for (const auto& line : cell::reflectionTable(*list)) ctx.out << line << '\n';
  return kOk;
}

}  // namespace difral::cli
