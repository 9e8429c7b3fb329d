// difral2-cli sglist and assign: "Compute HKL - space group check (MIRLIX)" and "Assign hkl's to
// peaks" without the window. The options fill the request the window's questions would; the
// grid's rows go to standard output, one a line (h k l value weight), the report to standard
// error.
#include <ostream>
#include <sstream>

#include "app/answers.h"
#include "app/atomic_file.h"
#include "cell/cell_panel.h"
#include "cell/grid_editing.h"
#include "cell/space_group_commands.h"
#include "cli/args.h"
#include "cli/cell_options.h"
#include "cli/cli_commands.h"
#include "cli/console_ui.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral::cli {

namespace {

// The workbench with the cell and wavelength of the options; the type defaults to triclinic.
cell::Workbench workbenchOf(const Args& args) {
  for (const char* required : {"cell", "wavelength", "symbol"})
    if (!args.value(required)) throw UsageError(std::string("--") + required + " is required");
  if (!args.positional().empty()) throw UsageError("no file is taken but with --data");
  cell::Workbench wb;
  const auto parts = splitNumbers("cell", *args.value("cell"), 6);
  for (std::size_t i = 0; i < 6; ++i) wb.panel.cellText[i] = parts[i];
  // The type fills the fields it fixes, as the window's selector does.
  cell::selectCellType(wb.panel, cellTypeOf(args.value("type").value_or("triclinic")));
  args.number("wavelength");
  wb.panel.wavelengthText = *args.value("wavelength");
  return wb;
}

float singleOption(const Args& args, const std::string& name, const std::string& fallback) {
  if (args.value(name)) args.number(name);
  const auto v = answerAsSingle(args.value(name).value_or(fallback));
  if (!v) throw UsageError("--" + name + " does not fit");
  return *v;
}

// Rows 1..n of the data grid, h k l value weight; an empty cell shows as "-".
void printRows(std::ostream& out, const cell::TextGrid& g, long n) {
  for (long r = 1; r <= n; ++r) {
    for (int c = cell::kColH; c <= cell::kColWeight; ++c) {
      const std::string& t = g.text(r, c);
      out << (c > cell::kColH ? " " : "") << (t.empty() ? "-" : t);
    }
    out << '\n';
  }
}

struct BadData {
  std::string message;
};

// The peaks of a data file: per line a value, a value and its weight, h k l and a value, or
// h k l, a value and its weight; blank lines are skipped.
void fillFromFile(cell::Workbench& wb, const std::string& path) {
  std::string bytes;
  try {
    bytes = readWholeFile(path);
  } catch (const std::exception& e) {
    throw BadData{e.what()};
  }
  cell::TextGrid& g = wb.dataGrid;
  long row = 0;
  text::LineCursor lines(bytes);
  for (long number = 1; !lines.atEnd(); ++number) {
    std::string line(lines.next());
    for (char& c : line)
      if (c == ',' || c == '\t' || c == ';') c = ' ';
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    if (fields.empty()) continue;
    std::vector<double> v;
    for (const auto& f : fields) {
      double x = 0;
      if (!text::parseNumber(f, x))
        throw BadData{path + " line " + std::to_string(number) + ": " + f + " is not a number"};
      v.push_back(x);
    }
    if (v.size() != 1 && v.size() != 2 && v.size() != 4 && v.size() != 5)
      throw BadData{path + " line " + std::to_string(number) +
                    ": 1, 2, 4 or 5 numbers expected (value [weight] or h k l value [weight])"};
    ++row;
    if (row + 1 >= g.rows()) g.setRows(row + 2);
    const bool indexed = v.size() >= 4;
    const std::size_t at = indexed ? 3 : 0;
    if (indexed)
      for (int c = 0; c < 3; ++c)
        g.setText(row, cell::kColH + c,
                  text::plainNumber(roundWhole(v[static_cast<std::size_t>(c)])));
    g.setText(row, cell::kColValue, text::plainNumber(v[at]));
    g.setText(row, cell::kColWeight, v.size() > at + 1 ? text::plainNumber(v[at + 1]) : "1");
  }
  if (row == 0) throw BadData{path + " holds no peak"};
}

}  // namespace

int runSglist(CliContext& ctx) {
  Args args(ctx.args, {"cell", "wavelength", "symbol", "limit", "type"}, {"raw"});
  if (!args.value("limit")) throw UsageError("--limit is required");
  cell::Workbench wb = workbenchOf(args);
  Session session;
  cell::GeneratorRequest request = cell::generatorRequestOf(wb, session);
  request.symbol = *args.value("symbol");
  request.twoThetaLimit = singleOption(args, "limit", "50");

  ConsoleUi ui(ctx.err);
  const auto run = cell::listSpaceGroupReflections(wb, request, ui.shell(), ui);
  if (!run) return kFailed;
  if (args.flag("raw"))
    ctx.out << run->listingBytes;
  else
    printRows(ctx.out, wb.dataGrid, static_cast<long>(run->reflections.size()));
  return kOk;
}

int runAssign(CliContext& ctx) {
  Args args(ctx.args, {"data", "datatype", "cell", "wavelength", "symbol", "type", "tolerance"},
            {});
  for (const char* required : {"data", "datatype"})
    if (!args.value(required)) throw UsageError(std::string("--") + required + " is required");
  cell::Workbench wb = workbenchOf(args);
  const std::string type = *args.value("datatype");
  const cell::DataType dataType = type == "2theta"  ? cell::DataType::TwoTheta
                                  : type == "theta" ? cell::DataType::Theta
                                  : type == "d"
                                      ? cell::DataType::D
                                      : throw UsageError("--datatype takes 2theta, theta or d");
  const float tolerance = singleOption(args, "tolerance", "0.02");
  Session session;
  cell::GeneratorRequest request = cell::generatorRequestOf(wb, session);
  request.symbol = *args.value("symbol");

  try {
    fillFromFile(wb, *args.value("data"));
  } catch (const BadData& bad) {
    ctx.err << bad.message << '\n';
    return kFailed;
  }
  cell::setDataType(wb, dataType);
  ConsoleUi ui(ctx.err);
  if (!cell::dataAsD(wb, ui)) return kFailed;
  if (cell::assignableRows(wb) >= 2) cell::sortDataGrid(wb, ui);
  const auto result = cell::assignHkl(wb, request, tolerance, ui.shell(), ui);
  if (!result) return kFailed;
  printRows(ctx.out, wb.dataGrid, result->rows);
  return kOk;
}

}  // namespace difral::cli
