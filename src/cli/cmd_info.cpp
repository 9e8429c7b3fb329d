#include <ostream>

#include "cli/cli_commands.h"
#include "cli/cli_pattern.h"
#include "text/numbers.h"

namespace difral::cli {

namespace {

// What the file tells about the measurement; a key whose value the file lacks is left empty.
void printMeasurement(std::ostream& out, const FormatInfo& format, const Measurement& m) {
  auto positive = [](double v) { return v > 0 ? text::plainNumber(v) : std::string(); };
  out << "format: " << format.id << '\n'
      << "source_format: " << m.sourceFormat << '\n'
      << "sample: " << m.sample << '\n'
      << "anode: " << m.anode << '\n'
      << "date: " << m.date << '\n'
      << "wavelength: " << positive(m.wavelength) << '\n'
      << "step_time: " << positive(m.stepTime) << '\n';
}

}  // namespace

int runInfo(CliContext& ctx) {
  Args args(ctx.args, kReadOptions, kReadFlags);
  if (args.positional().size() != 1) throw UsageError("info takes one file");
  ConsoleUi ui(ctx.err, true);
  Session session;
  applyPatternOptions(args, session);
  const FormatInfo* format =
      loadPattern(args.value("from").value_or(""), args.positional()[0], session, ui, ctx.err);
  if (!format) return kFailed;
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
  printMeasurement(ctx.out, *format, p.measurement);
  return kOk;
}

}  // namespace difral::cli
