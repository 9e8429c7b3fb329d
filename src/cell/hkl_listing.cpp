/*
 * Computes the reflections of a unit cell and delivers them as a table or into either workbench
 * grid. computeHkl runs the chain: range checks, preparation of the reciprocal cell and the
 * limits, generation of the records, then selection by the centring symbol. Each stage reports its
 * own problem and signals it in its return value, which stops the chain. The list's selection
 * holds indices into its records, so every output goes through the selection to reach a record.
 */
#include "cell/hkl_listing.h"

#include <new>
#include <stdexcept>

#include "app/report_sink.h"
#include "app/ui.h"
#include "cell/cell_math.h"
#include "cell/grid_editing.h"
#include "cell/workbench.h"
#include "text/ascii_case.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

constexpr std::string_view kAllowedSymbols =
    "Allowed symbols: Triclinic P; Monoclinic P, C; Orthorombic P, C, I, F; Tetragonal P, I; "
    "Hexagonal P; Trigonal R; Cubic P, I, F.";

std::string cellColumn(double value) { return text::formatRight(value, "##0.0000  ", 10); }

std::optional<ReflectionJob> prepare(const HklRequest& request, ReportSink& report) {
  const Cell& cell = request.cell;
  const double volume = cellVolume(cell);
  const ReciprocalResult rec = reciprocalCell(cell, volume);
  // The angle failures are reported before the general error line, so the reader sees the cause
  // first.
  reportAngleFailures(rec, report);
  if (rec.failed) {
    report.report("Error in computing the reciproc cell.");
    return std::nullopt;
  }
  report.report(kSeparator);
  report.report("Direct and reciprocal values of the parameters:");
  for (std::size_t i = 0; i < 6; ++i)
    report.report(cellColumn(cell.parameters[i]) + "       " + cellColumn(rec.cell.parameters[i]));
  report.report(cellColumn(volume) + "       " + cellColumn(rec.inverseVolume));
  report.report(kSeparator);

  ReflectionJob prepared;
  prepared.reciprocal = rec.cell;
  BravaisJob& job = prepared.job;
  job.system = cell.type;
  job.lambda = request.wavelength;
  job.limit = request.twoThetaLimit;
  job.hmax = request.hmax;
  job.kmax = request.kmax;
  job.lmax = request.lmax;
  report.report("Computing d, theta. This may take a while, please wait.");
  report.report("Wavelength used : " + text::plainNumber(job.lambda));
  report.report("2 theta limit : " + text::plainNumber(job.limit));
  report.report("HKL limits :" + std::to_string(job.hmax) + "  " + std::to_string(job.kmax) + "  " +
                std::to_string(job.lmax));
  // wavelengthRefusal lets 0 through, so this is where it stops. By then the direct and reciprocal
  // parameters have been reported, which need no wavelength.
  if (job.lambda == 0) {
    report.report(kZeroWavelengthNote);
    return std::nullopt;
  }
  return prepared;
}

// A step's failures as the command reports them.
template <typename Step>
auto reportingFailures(ReportSink& report, Step step) -> decltype(step()) {
  // The step must return an optional, since every failure ends in the nullopt below. The bad_alloc
  // handler has to come first: that type derives from std::exception, whose handler would
  // otherwise take it and report its bare text.
  try {
    return step();
  } catch (const std::bad_alloc&) {
    report.report("Not enough memory for so many h, k, l combinations.");
  } catch (const std::exception& e) {
    report.report(e.what());
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> cellRefusal(const Cell& cell) {
  // Lengths and angles share one range, above 0 and up to 180.
  for (double v : cell.parameters)
    if (v <= 0 || v > 180) return "Incorrect cell parameters. Try again.";
  return std::nullopt;
}

std::optional<std::string_view> wavelengthRefusal(double wavelength) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. Both 0
  // and 5 are accepted.
  if (!(wavelength >= 0 && wavelength <= 5)) return "Wrong wavelength...";
  return std::nullopt;
}

std::optional<std::string_view> twoThetaLimitRefusal(float limit) {
  if (limit < 2 || limit > 160) return "Choose another value for 2 theta limit.";
  return std::nullopt;
}

std::optional<std::string_view> indexLimitRefusal(long hmax, long kmax, long lmax) {
  if (hmax < 1 || kmax < 1 || lmax < 1)
    return "Choose another values for max H, K, L (higher than 1).";
  return std::nullopt;
}

std::optional<ReflectionJob> prepareReflections(const HklRequest& request, ReportSink& report) {
  return reportingFailures(report, [&] { return prepare(request, report); });
}

std::optional<ReflectionList> generateReflections(const ReflectionJob& job, ReportSink& report) {
  return reportingFailures(report, [&]() -> std::optional<ReflectionList> {
    ReflectionList list;
    list.job = job.job;
    list.records = generateRecords(job.job, job.reciprocal);
    // The selection is made from the finished records and refers to them by index, so reordering
    // the records later would break it.
    list.selection = firstSelection(list.records, job.job);
    return list;
  });
}

bool selectReflections(ReflectionList& list, const HklRequest& request, ReportSink& report) {
  const CellType system = list.job.system;
  char symbol = 'P';
  const std::string_view allowed = allowedSymbols(system);
  // An empty set of allowed symbols means that the system leaves no choice; the request's symbol
  // is then ignored.
  if (!allowed.empty()) {
    const std::string s = text::upper(request.symbol);
    report.report(text::lower(kCellTypeNames[static_cast<std::size_t>(system)]) + " cell, " + s);
    // The symbol must be exactly one letter and is compared in upper case: "f" counts as F, while
    // "PC" or an empty entry is refused. A refusal returns before the records or the selection
    // change.
    if (s.size() != 1 || allowed.find(s[0]) == std::string_view::npos) {
      report.report(std::string(kAllowedSymbols) + "\r\n");
      return false;
    }
    symbol = s[0];
  } else if (system == CellType::Rhombohedral) {
    report.report("assuming R cell.");
  } else {
    report.report("assuming P cell");
  }
  applyCentring(symbol, list.records, list.selection);
  // finalSelection sees only the records and the job, so the centring must be applied to the
  // records before this call. Its result replaces the first selection.
  list.selection = finalSelection(list.records, list.job);
  report.report(std::to_string(list.selection.size()) + " planes...");
  return true;
}

std::optional<ReflectionList> computeHkl(const HklRequest& request, ReportSink& report) {
  auto refused = [&report](std::optional<std::string_view> line) {
    if (line) report.report(*line);
    return line.has_value();
  };
  // The checks stop at the first refusal, so only one line is reported even when several values
  // are wrong.
  if (refused(cellRefusal(request.cell)) || refused(wavelengthRefusal(request.wavelength)) ||
      refused(twoThetaLimitRefusal(request.twoThetaLimit)))
    return std::nullopt;
  report.report(kIndexLimitNote);
  if (refused(indexLimitRefusal(request.hmax, request.kmax, request.lmax))) return std::nullopt;
  const std::optional<ReflectionJob> job = prepareReflections(request, report);
  if (!job) return std::nullopt;
  std::optional<ReflectionList> list = generateReflections(*job, report);
  // The first test guards the dereference in the second and must stay in front of it.
  if (!list || !selectReflections(*list, request, report)) return std::nullopt;
  return list;
}

std::vector<std::string> reflectionTable(const ReflectionList& list) {
  std::vector<std::string> lines = {std::string(kSeparator), std::string(kReflectionHeader),
                                    std::string(kSeparator)};
  long i = 0;
  // The printed number counts selected planes from 1 and is not the record's index: a selection of
  // records 4 and 7 is numbered 1 and 2.
  for (std::size_t r : list.selection) lines.push_back(reflectionLine(++i, list.records[r]));
  return lines;
}

void sendToDataGrid(const ReflectionList& list, Workbench& wb, ReportSink& report) {
  report.report("data sent to grid, as h,k,l and d; weigth is 1");
  clearDataGrid(wb);
  TextGrid& g = wb.dataGrid;
  // Two reflections give 5 rows: the headings, the two data rows and two empty ones. This has to
  // follow clearDataGrid, which sets a row count of its own.
  g.setRows(static_cast<long>(list.selection.size()) + 3);
  long i = 0;
  for (std::size_t r : list.selection) {
    const ReflectionRecord& rec = list.records[r];
    ++i;
    g.setText(i, kColH, std::to_string(rec.h));
    g.setText(i, kColK, std::to_string(rec.k));
    g.setText(i, kColL, std::to_string(rec.l));
    g.setText(i, kColValue, text::plainNumber(rec.d));
    g.setText(i, kColWeight, "1");
  }
}

void sendToStandardGrid(const ReflectionList& list, Workbench& wb, ReportSink& report) {
  report.report(kSeparator);
  report.report("Data sent to standard grid, theroretical values, as d values");
  report.report(kSeparator);
  report.report(kReflectionHeader);
  report.report(kSeparator);
  TextGrid& g = wb.standardGrid;
  // The grid is resized without being cleared, and only column 0 is written below, so this
  // function does not touch the observed values of the rows that remain. Two reflections give 4
  // rows: the headings, two values and an empty row.
  g.setRows(static_cast<long>(list.selection.size()) + 2);
  long i = 0;
  for (std::size_t r : list.selection) {
    const ReflectionRecord& rec = list.records[r];
    ++i;
    report.report(reflectionLine(i, rec));
    g.setText(i, 0, text::formatPattern(rec.d, "##0.00###"));
  }
}

}  // namespace difral::cell
