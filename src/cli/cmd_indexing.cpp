// difral2-cli dicvol, ito, treor and dicvol-paste: the indexing dialogs without the window. The
// field options are the dialogs' fields, named after their captions, with the same defaults;
// the peak list comes from a file in place of the data grid.
#include <algorithm>
#include <ostream>
#include <set>
#include <string>

#include "app/atomic_file.h"
#include "cli/args.h"
#include "cli/cli_commands.h"
#include "indexing/dicvol_paste.h"
#include "indexing/indexing_commands.h"
#include "indexing/indexing_fields.h"
#include "text/free_field.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral::cli {

namespace {

using indexing::Program;

// The data types the dialogs accept as the value column's header.
struct DataTypeWord {
  // The word is what --datatype takes; the label is what readPeaks passes on with the peaks.
  const char* word;
  const char* label;
  bool ascending;  // how the workbench's "Sort" leaves them
};
constexpr DataTypeWord kDataTypes[] = {
    {"2theta", "2 theta", true}, {"theta", "theta", true}, {"d", "d /A", false}};

// Accepts four spellings for each state, compared exactly, so "Yes" is refused. The option name is
// only needed for the message.
bool checkValue(const std::string& option, const std::string& text) {
  if (text == "1" || text == "yes" || text == "on" || text == "true") return true;
  if (text == "0" || text == "no" || text == "off" || text == "false") return false;
  throw UsageError("--" + option + " takes 1 or 0");
}

// The options of a dialog's table, and a function that fills its parameters from them.
template <typename Params>
void addOptions(const std::vector<indexing::Field<Params>>& fields, std::set<std::string>& valued) {
  // The accepted names come from the same optionOf that applyOptions uses to look them up, so a
  // field added to the table is accepted and applied without further code here.
  for (const auto& f : fields) valued.insert(indexing::optionOf(f));
}

// Copies the options that were given into params and leaves the other fields as they were, so
// whatever the caller set beforehand acts as the default. A field is a check box, a pair of texts
// or a single text, told apart by which accessors it has.
template <typename Params>
void applyOptions(const std::vector<indexing::Field<Params>>& fields, const Args& args,
                  Params& params) {
  for (const auto& f : fields) {
    const std::string name = indexing::optionOf(f);
    const auto value = args.value(name);
    if (!value) continue;
    if (f.check) {
      f.check(params) = checkValue(name, *value);
    } else if (f.text2) {
      // Only the first comma divides the pair: "5,20" gives "5" and "20", and "5,20,30" would give
      // "5" and "20,30". The parts are stored as text and not checked as numbers here.
      const std::size_t comma = value->find(',');
      if (comma == std::string::npos) throw UsageError("--" + name + " takes MIN,MAX");
      f.text(params) = value->substr(0, comma);
      f.text2(params) = value->substr(comma + 1);
    } else {
      f.text(params) = *value;
    }
  }
}

// Prints the defaults out of a freshly constructed Params, so the help follows the struct when a
// default changes there. Pairs are printed in the MIN,MAX form that applyOptions reads back.
template <typename Params>
void printOptions(std::ostream& out, const std::vector<indexing::Field<Params>>& fields) {
  Params defaults;
  for (const auto& f : fields) {
    out << "  --" << indexing::optionOf(f) << ' ';
    if (f.check)
      out << (f.check(defaults) ? "1" : "0");
    else if (f.text2)
      out << f.text(defaults) << ',' << f.text2(defaults);
    else
      out << f.text(defaults);
    out << "    (" << f.caption << ")\n";
  }
}

// One peak a line: the value, the value and its weight (the error of the line), or h, k, l,
// value and weight as the workbench exports its grid. Lines without a number are skipped.
indexing::PeakLines readPeaks(const std::string& path, const DataTypeWord& type) {
  std::string bytes;
  try {
    bytes = readWholeFile(path);
  } catch (const std::exception& e) {
    // Turned into a Refusal because that is what the callers catch and print.
    throw Refusal(e.what());
  }
  struct Peak {
    double value, weight;
  };
  std::vector<Peak> peaks;
  text::LineCursor lines(bytes);
  long number = 0;
  while (!lines.atEnd()) {
    const std::string_view line = lines.next();
    // Skipped lines are counted too, so the number in the message below is the line's place in the
    // file.
    ++number;
    std::vector<double> values;
    std::size_t pos = 0;
    while (pos < line.size()) {
      while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == ','))
        ++pos;
      std::size_t end = pos;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ',') ++end;
      // Only separators were left on the line, so there is no further token to parse.
      if (end == pos) break;
      double v = 0;
      // A token that is no number ends the line but keeps what came before it: "12.5 0.3 weak" is
      // still a value and a weight, while a line starting with a word yields nothing and is
      // skipped.
      if (!text::parseNumber(line.substr(pos, end - pos), v)) break;
      values.push_back(v);
      pos = end;
    }
    if (values.empty()) continue;
    // A value on its own gets weight 1. With five numbers the first three are h, k and l, which
    // are dropped, as the indexing programs are sent only value and weight.
    if (values.size() == 1)
      peaks.push_back({values[0], 1});
    else if (values.size() == 2)
      peaks.push_back({values[0], values[1]});
    else if (values.size() == 5)
      peaks.push_back({values[3], values[4]});
    else
      throw Refusal(path + ", line " + text::plainNumber(number) +
                    ": a peak is 1, 2 or 5 numbers (value; value weight; h k l value weight).");
  }
  // As the dialogs sort the data grid when they open.
  std::stable_sort(peaks.begin(), peaks.end(), [&type](const Peak& a, const Peak& b) {
    // Angles go up and d values go down. The sort is stable, so equal values keep the order of the
    // file.
    return type.ascending ? a.value < b.value : a.value > b.value;
  });
  indexing::PeakLines out;
  out.dataTypeLabel = type.label;
  for (const Peak& p : peaks) {
    // The list ends at the first value that is not positive, which depends on the sort: d values
    // 3.2, 1.8, 0 keep the first two, while angles 0, 10, 20 start with the zero and give an empty
    // list.
    if (!(p.value > 0)) break;  // as the rows are counted
    out.values.push_back(p.value);
    out.weights.push_back(p.weight);
  }
  return out;
}

// The common path of the three single-program commands: gather the option names of the program's
// dialog, parse the command line, read the peaks, lay the options over the defaults in setup, then
// build and write the input file. Only the part of setup that belongs to the chosen program is
// filled from the options.
int runIndexing(CliContext& ctx, Program program) {
  // Args needs the names of all options that take a value before it parses, so the program's own
  // are added to these common ones first.
  std::set<std::string> valued = {"data", "datatype", "wavelength", "title"};
  switch (program) {
    case Program::Dicvol:
      addOptions(indexing::dicvolFields(), valued);
      // The error mode is not among the field options, so it is registered here and interpreted
      // separately below.
      valued.insert("error");
      break;
    case Program::Ito:
      addOptions(indexing::itoFields(), valued);
      break;
    case Program::Treor:
      addOptions(indexing::treorFields(), valued);
      for (const auto& row : indexing::treorBaseLines())
        valued.insert(indexing::optionName(row.caption));
      break;
  }
  Args args(ctx.args, valued, {});
  for (const char* required : {"data", "datatype", "wavelength"})
    if (!args.value(required)) throw UsageError(std::string("--") + required + " is required");
  if (args.positional().size() != 1) throw UsageError("give one output file");
  const DataTypeWord* type = nullptr;
  for (const auto& t : kDataTypes)
    if (*args.value("datatype") == t.word) type = &t;
  if (!type) throw UsageError("--datatype takes 2theta, theta or d");
  const double wavelength = *args.number("wavelength");

  indexing::IndexingSetup setup;
  const indexing::ProgramInfo& info = indexing::programInfo(program);
  try {
    indexing::RunData run;
    run.peaks = readPeaks(*args.value("data"), *type);
    run.wavelength = wavelength;
    // Without --title the title is the one runTitle makes from an empty text, the same as in
    // runAllThree.
    run.title = args.value("title").value_or(indexing::runTitle(""));
    switch (program) {
      case Program::Dicvol: {
        applyOptions(indexing::dicvolFields(), args, setup.dicvol);
        const std::string error = args.value("error").value_or("fixed");
        if (error == "fixed")
          setup.dicvol.error = indexing::DicvolError::Fixed;
        else if (error == "each-line")
          setup.dicvol.error = indexing::DicvolError::PerLine;
        else if (error == "constant")
          setup.dicvol.error = indexing::DicvolError::Constant;
        else
          throw UsageError("--error takes fixed, each-line or constant");
        break;
      }
      case Program::Ito:
        applyOptions(indexing::itoFields(), args, setup.ito);
        break;
      case Program::Treor:
        // As the dialog opens: "use lines" and IQ follow the number of lines.
        indexing::fitTreorToLines(setup.treor, static_cast<long>(run.peaks.values.size()));
        // Has to follow the fit to the number of lines; the other way round the fit could
        // overwrite values given on the command line.
        applyOptions(indexing::treorFields(), args, setup.treor);
        for (const auto& row : indexing::treorBaseLines()) {
          const std::string name = indexing::optionName(row.caption);
          // A base line that is not named keeps its default; one that is named is parsed straight
          // into the place row.set gives.
          if (const auto value = args.value(name))
            if (!indexing::parseBaseLine(*value, row.set(setup.treor)))
              throw UsageError("--" + name + " takes four whole numbers H,K,L,S");
        }
        break;
    }
    const indexing::InputFile file = indexing::buildInput(program, setup, run, std::nullopt);
    indexing::writeInputFile(args.positional()[0], file.bytes);
    ctx.err << "Written: " << args.positional()[0] << '\n'
            << indexing::linesSentReport(file.linesSent, info.name) << '\n';
    return kOk;
  } catch (const Refusal& e) {
    std::string text = e.what();
    // Refusal messages may carry Windows line ends, which become plain newlines here. Each
    // replacement removes one carriage return, so the loop comes to an end.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
    ctx.err << text << '\n';
    return kFailed;
  }
}

}  // namespace

// "Write all three": the one peak list, with the dialogs' defaults, to the three programs.
int runAllThree(CliContext& ctx) {
  // Takes only the common options and --lines-sent; a field option of a single dialog is not
  // accepted here.
  Args args(ctx.args, {"data", "datatype", "wavelength", "title", "lines-sent"}, {});
  for (const char* required : {"data", "datatype", "wavelength"})
    if (!args.value(required)) throw UsageError(std::string("--") + required + " is required");
  if (args.positional().size() != 3)
    throw UsageError("give the folders of DICVOL, ITO and TREOR90, in this order");
  const DataTypeWord* type = nullptr;
  for (const auto& t : kDataTypes)
    if (*args.value("datatype") == t.word) type = &t;
  if (!type) throw UsageError("--datatype takes 2theta, theta or d");
  const double wavelength = *args.number("wavelength");
  indexing::RunData run;
  // Without peaks there is nothing to write for any program, so this failure ends the command,
  // unlike those in the loop below.
  try {
    run.peaks = readPeaks(*args.value("data"), *type);
  } catch (const Refusal& e) {
    ctx.err << e.what() << '\n';
    return kFailed;
  }
  run.wavelength = wavelength;
  run.title = args.value("title").value_or(indexing::runTitle(""));
  indexing::IndexingSetup setup;
  const std::string linesSent = args.value("lines-sent").value_or("all");
  // One text serves all three programs and is "all" unless --lines-sent is given.
  setup.dicvol.linesSent = setup.ito.linesSent = setup.treor.linesSent = linesSent;
  indexing::fitTreorToLines(setup.treor, static_cast<long>(run.peaks.values.size()));
  int failed = 0;
  for (int i = 0; i < 3; ++i) {
    // The loop index is both the Program value and the place of its folder on the command line, so
    // the enumerators must stay in the order DICVOL, ITO, TREOR90.
    const auto program = static_cast<Program>(i);
    const indexing::ProgramInfo& info = indexing::programInfo(program);
    // The try is inside the loop so that a program which refuses the data does not keep the others
    // from being written; any refusal still makes the exit status kFailed.
    try {
      const indexing::InputFile file = indexing::buildInput(program, setup, run, std::nullopt);
      const auto path = indexing::writeInFolder(args.positional()[static_cast<std::size_t>(i)],
                                                info.fileName, file.bytes);
      ctx.err << "Written: " << path.string() << '\n'
              << indexing::linesSentReport(file.linesSent, info.name) << '\n';
    } catch (const Refusal& e) {
      ctx.err << info.name << " input not written: " << e.what() << '\n';
      ++failed;
    }
  }
  return failed == 0 ? kOk : kFailed;
}

int runDicvol(CliContext& ctx) { return runIndexing(ctx, Program::Dicvol); }
int runIto(CliContext& ctx) { return runIndexing(ctx, Program::Ito); }
int runTreor(CliContext& ctx) { return runIndexing(ctx, Program::Treor); }

void dicvolHelp(std::ostream& out) {
  out << "field options and their defaults:\n";
  printOptions(out, indexing::dicvolFields());
  // The error mode is written out by hand because it is not in the field table; the captions must
  // be in the order fixed, each-line, constant.
  out << "  --error fixed    (fixed: \"" << indexing::kDicvolErrorCaptions[0] << "\", each-line: \""
      << indexing::kDicvolErrorCaptions[1] << "\", constant: \""
      << indexing::kDicvolErrorCaptions[2] << "\")\n";
}

void itoHelp(std::ostream& out) {
  out << "field options and their defaults:\n";
  printOptions(out, indexing::itoFields());
}

void treorHelp(std::ostream& out) {
  out << "field options and their defaults (use lines and IQ follow the number of lines when "
         "there are more than 6):\n";
  printOptions(out, indexing::treorFields());
  // Not const, because row.set hands out a place that can be written, although it is only read
  // here.
  indexing::TreorParams defaults;
  for (const auto& row : indexing::treorBaseLines())
    out << "  --" << indexing::optionName(row.caption) << ' '
        << indexing::baseLineText(row.set(defaults)) << "    (H, K, L, H+K+L)\n";
}

// Prints one line of h, k, l and value for each row parsed from DICVOL's output.
int runDicvolPaste(CliContext& ctx) {
  Args args(ctx.args, {}, {});
  if (args.positional().size() != 1) throw UsageError("give DICVOL's output file");
  std::string bytes;
  try {
    bytes = readWholeFile(args.positional()[0]);
  } catch (const std::exception& e) {
    ctx.err << e.what() << '\n';
    return kFailed;
  }
  const indexing::PasteResult pasted = indexing::parseDicvolResults(bytes);
  for (const auto& row : pasted.rows)
    ctx.out << row.h << ' ' << row.k << ' ' << row.l << ' ' << row.value << '\n';
  // Tested after the printing, so rows found before a failure still reach standard output; the
  // exit status tells whether the list is complete.
  if (pasted.rows.empty() || pasted.failed) {
    ctx.err << indexing::kPasteError << '\n';
    return kFailed;
  }
  return kOk;
}

}  // namespace difral::cli
