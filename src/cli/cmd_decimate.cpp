// difral2-cli decimate: the workbench's "Decimate" items without the window. The reflections of
// IN, thinned by the width, are merged into OUT as SHELX .hkl records; the counts go to standard
// error.
#include <ostream>

#include "app/answers.h"
#include "cli/args.h"
#include "cli/cell_options.h"
#include "cli/cli_commands.h"
#include "cli/console_ui.h"
#include "indexing/decimation.h"
#include "text/numbers.h"

namespace difral::cli {

// Checks the whole command line and fills DecimationParams before any file is touched. Options
// that are left out keep the defaults of that struct. Wrong options throw UsageError, while a
// Refusal from the calculation is printed and gives kFailed.
int runDecimate(CliContext& ctx) {
  Args args(ctx.args, {"format", "cell", "wavelength", "width", "batch"}, {});
  for (const char* required : {"format", "cell", "wavelength"})
    if (!args.value(required)) throw UsageError(std::string("--") + required + " is required");
  if (args.positional().size() != 2) throw UsageError("give the input and the output file");
  indexing::DecimationParams p;
  const std::string format = *args.value("format");
  if (format == "fou")
    p.format = indexing::ReflectionFormat::Fullprof;
  else if (format == "rfl")
    p.format = indexing::ReflectionFormat::Gsas;
  else if (format == "hkl")
    p.format = indexing::ReflectionFormat::Shelx;
  else
    throw UsageError("--format takes fou, rfl or hkl");
  const auto cell = splitNumbers("cell", *args.value("cell"), 6);
  for (std::size_t i = 0; i < 6; ++i) p.cell[i] = text::leadingNumber(cell[i]);
  p.wavelength = *args.number("wavelength");
  // The option is first read as a number and then again by answerAsSingle, whose empty result
  // means that the number does not fit.
  if (args.number("width")) {
    const auto width = answerAsSingle(args.value("width"));
    if (!width) throw UsageError("--width does not fit");
    p.width = *width;
  }
  if (const auto batch = args.value("batch")) {
    // The format has to be settled before this test, because whether --batch is allowed depends on
    // it.
    if (p.format == indexing::ReflectionFormat::Shelx)
      throw UsageError("a .hkl file carries its own batch numbers: --batch is for fou and rfl");
    const auto whole = answerAsInteger(*batch);
    // The limits are those of a signed 16-bit integer: 32767 is accepted and 32768 is refused.
    // They also make the cast to int below lossless.
    if (!whole || *whole < -32768 || *whole > 32767)
      throw UsageError("--batch takes a whole number");
    p.batch = static_cast<int>(*whole);
  }
  ConsoleUi ui(ctx.err);
  try {
    // Cell and width are checked before decimateFile is given the paths, so a refusal from either
    // check comes before the output is touched.
    const indexing::CellPair cells = indexing::checkedCell(p.cell, p.wavelength);
    indexing::checkWidth(p.format, p.width);
    indexing::decimateFile(p, cells, args.positional()[0], args.positional()[1], ui);
    return kOk;
  } catch (const Refusal& e) {
    ctx.err << e.what() << '\n';
    return kFailed;
  }
}

}  // namespace difral::cli
