// difral2-cli refine: the workbench's four cell refinements without the window. The options fill
// the panel, the data grid and the standard grid as the window's fields and imports would, and
// the report lines of the refinement go to standard output.
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "app/atomic_file.h"
#include "app/report_sink.h"
#include "cell/grid_files.h"
#include "cell/refine_commands.h"
#include "cell/refine_ed.h"
#include "cell/refine_lsq.h"
#include "cell/refine_newton.h"
#include "cell/refine_search.h"
#include "cli/args.h"
#include "cli/cell_options.h"
#include "cli/cli_commands.h"
#include "text/numbers.h"

namespace difral::cli {

namespace {

// Sends the report of a refinement to a stream, one newline after each text, with Windows line
// ends inside it made plain. It holds only a reference, so the stream must outlive the sink.
class StreamSink : public ReportSink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  void report(std::string_view text) override {
    std::string line(text);
    for (std::size_t at; (at = line.find("\r\n")) != std::string::npos;) line.replace(at, 2, "\n");
    out_ << line << '\n';
  }

 private:
  std::ostream& out_;
};

// Ends the reading of the input files with a message. It does not derive from std::exception, so
// it needs the catch of its own in runRefine.
struct Stop {
  std::string message;
};

// A file's bytes, or a stop with the reader's message.
std::string fileBytes(const std::string& path) {
  try {
    return readWholeFile(path);
  } catch (const std::exception& e) {
    throw Stop{e.what()};
  }
}

// The option must be present, as its value is dereferenced untested; callers check that first.
// Infinity and NaN are refused.
double finiteNumber(const Args& args, const std::string& name) {
  const double v = *args.number(name);
  if (!std::isfinite(v)) throw UsageError("--" + name + " is not a finite number");
  return v;
}

// Returns the position of value in names, counted from 0. Callers cast that position to an enum or
// switch on it, so the order of the names in each call carries meaning and must not be changed
// alone.
int indexOf(const std::string& option, const std::string& value,
            std::initializer_list<std::string_view> names) {
  int i = 0;
  for (std::string_view n : names) {
    if (n == value) return i;
    ++i;
  }
  throw UsageError("--" + option + " takes none of " + value);
}

}  // namespace

// Fills a Workbench from the options, reads the data and standard files into its grids, turns it
// into parameters and runs the chosen method. Errors in the options are thrown as UsageError;
// trouble with files or the refinement itself is printed and gives kFailed.
int runRefine(CliContext& ctx) {
  Args args(ctx.args,
            {"method", "type", "cell", "wavelength", "data", "datatype", "refine", "cycles",
             "width", "rounds", "standard", "degree", "lattice"},
            {});
  for (const char* required : {"method", "type", "cell", "wavelength", "data", "refine"})
    if (!args.value(required)) throw UsageError(std::string("--") + required + " is required");
  if (!args.positional().empty()) throw UsageError("refine takes no file but --data");
  if (args.value("degree") && !args.value("standard"))
    throw UsageError("--degree goes with --standard");

  const int method = indexOf("method", *args.value("method"), {"lsq", "newton", "search", "ed"});
  cell::Workbench wb;
  const auto cellParts = splitNumbers("cell", *args.value("cell"), 6);
  for (std::size_t i = 0; i < 6; ++i) wb.panel.cellText[i] = cellParts[i];
  // The type fills the fields it fixes and disables their flags, as the window's selector does.
  cell::selectCellType(wb.panel, cellTypeOf(*args.value("type")));
  // Called only for its check; the panel takes the text as it was typed.
  finiteNumber(args, "wavelength");
  wb.panel.wavelengthText = *args.value("wavelength");
  cell::setDataType(
      wb, static_cast<cell::DataType>(indexOf("datatype", args.value("datatype").value_or("2theta"),
                                              {"2theta", "theta", "d", "energy"})));

  // Splits the list at commas and skips empty names, so "a,,c" means a and c.
  std::stringstream list(*args.value("refine"));
  for (std::string name; std::getline(list, name, ',');) {
    if (name.empty()) continue;
    const auto i = static_cast<std::size_t>(
        indexOf("refine", name, {"a", "b", "c", "alpha", "beta", "gamma", "wavelength", "zero"}));
    // Indices 0 to 5 are the cell fields, and one that the cell type has disabled is passed over
    // without an error. Wavelength and zero, 6 and 7, have no such condition. This relies on
    // selectCellType having run above.
    if (i >= 6 || wb.panel.cellEnabled[i]) wb.panel.refine[i] = true;
  }
  // The order is that of panel.details, and position 0, the width, is the only one that may be a
  // fraction.
  const char* details[3] = {"width", "cycles", "rounds"};
  for (std::size_t i = 0; i < 3; ++i)
    if (args.value(details[i])) {
      // The cycles and rounds are read as whole numbers of the integer type.
      if (i == 0)
        finiteNumber(args, details[i]);
      else
        args.whole(details[i], -kWholeLimit, kWholeLimit);
      wb.panel.details[i] = *args.value(details[i]);
    }
  if (args.value("degree")) finiteNumber(args, "degree");
  if (auto lattice = args.value("lattice")) {
    const int i = indexOf("lattice", *lattice, {"P", "I", "F", "A", "B", "C", "R"});
    // The letters stand in the same order as the names above, so index 2 is "F" in both.
    wb.hklLattice = "PIFABCR"[i];
  }

  try {
    // As "Import data (Ascii)" with five values in a record and "Import calibration data" read
    // them.
    const std::string data = *args.value("data");
    if (cell::appendDataRecords(fileBytes(data), {0, cell::RecordValues::Five}, wb.dataGrid)
            .records == 0)
      throw Stop{data + " holds no record"};
    if (auto standard = args.value("standard")) {
      if (cell::appendCalibrationPairs(fileBytes(*standard), 0, wb.standardGrid).records == 0)
        throw Stop{*standard + " holds no record"};
      // Set only once the calibration pairs have been read, and it is what --degree depends on.
      wb.panel.useStandard = true;
      if (args.value("degree")) wb.panel.polynomText = *args.value("degree");
    }
  } catch (const Stop& stop) {
    ctx.err << stop.message << '\n';
    return kFailed;
  } catch (const std::range_error& e) {
    ctx.err << e.what() << '\n';
    return kFailed;
  }

  StreamSink sink(ctx.out);
  cell::RefinementOutcome outcome;
  // Method 2 is "search", the only one with a weight rule of its own.
  const auto rule = method == 2 ? cell::WeightRule::Search : cell::WeightRule::Refinement;
  try {
    const cell::RefinementParams params = cell::refinementParams(wb, rule);
    switch (method) {
      case 0:
        outcome = cell::leastSquaresRefinement(params, sink);
        break;
      case 1:
        outcome = cell::newtonRefinement(params, sink);
        break;
      case 2:
        outcome = cell::multidimensionalSearch(params, sink, {});
        break;
      default:
        outcome = cell::energyDispersiveRefinement(params, sink);
        break;
    }
  } catch (const std::exception& e) {
    // An exception is folded into the outcome, so it is reported in the same place as a stop that
    // the refinement returns itself. Report lines sent before it have already gone to standard
    // output.
    outcome.stop = e.what();
  }
  if (outcome.stop) {
    ctx.err << *outcome.stop << '\n';
    return kFailed;
  }
  return kOk;
}

}  // namespace difral::cli
