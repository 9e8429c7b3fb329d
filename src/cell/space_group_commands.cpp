/*
 * Runs two commands around an external reflection generator: one replaces the data grid with the
 * reflections of a space group, the other gives the d values already in the grid the indices of
 * their nearest generated reflection. For each, an outer function holds the dialogue and an inner
 * one runs the generator and writes the grid, which is their shared state. Assigning needs the
 * grid to hold d values first, so conversion comes before the questions and sorting just before
 * the run. Both inner functions leave the grid alone until the generator has succeeded.
 */
#include "cell/space_group_commands.h"

#include <cmath>
#include <map>

#include "app/answers.h"
#include "app/ui.h"
#include "cell/data_conversion.h"
#include "cell/grid_editing.h"
#include "numeric/angles.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

constexpr std::string_view kSpaceGroupInfo =
    "This routine calculates hkl and 2 theta for a given space group (it uses an external "
    "program, MIRLIX, made by Ostravel)";
constexpr std::string_view kAssignInfo =
    "This routine calculates hkl and d's for a given space group (it uses an external program, "
    "MIRLIX, made by Ostravel). You must have already the data in the column 4.";

// Passes report lines on and remembers whether a conversion failure was among them.
class ConversionWatch : public ReportSink {
 public:
  explicit ConversionWatch(ReportSink& next) : next_(next) {}
  void report(std::string_view text) override {
    // The failure is recognised by the exact wording of the message, so these strings must stay
    // equal to what the conversion reports.
    if (text == kAsnFailure || text == "An error has occured in the conversion process...")
      failed = true;
    next_.report(text);
  }
  bool failed = false;

 private:
  // Held by reference: the wrapped sink must outlive the watch.
  ReportSink& next_;
};

// The symbol answer; nothing when it was cancelled or left blank (the command then ends).
std::optional<std::string> askSymbol(Ui& ui) {
  std::optional<std::string> answer = ui.inputBox(kSymbolPrompt, kSymbolTitle, "P 1");
  if (!answer || text::isBlank(*answer)) return std::nullopt;
  return answer;
}

// Joins with commas and a final "and": rows 2, 5, 7 give "2, 5 and 7", and a single row stands
// alone.
std::string rowList(const std::vector<long>& rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i) out += i + 1 == rows.size() ? " and " : ", ";
    out += std::to_string(rows[i]);
  }
  return out;
}

}  // namespace

GeneratorRequest generatorRequestOf(const Workbench& wb, const Session& session) {
  GeneratorRequest r;
  r.title = session.pattern.title;
  r.wavelength = wb.wavelength();
  r.cellType = wb.panel.cellType;
  r.cellText = wb.panel.cellText;
  return r;
}

// An empty path drops the hint about the file, for failures that come before there is a listing to
// look at.
std::string spaceGroupTrapLine(const std::filesystem::path& listing) {
  return std::string(kTrapStart) +
         (listing.empty() ? "" : " Check for the file " + listing.string() + ".");
}

std::string assignTrapLine(const std::filesystem::path& listing) {
  return std::string(kTrapStart) + (listing.empty() ? "" : " Check  " + listing.string() + ".");
}

std::optional<GeneratorRun> listSpaceGroupReflections(Workbench& wb,
                                                      const GeneratorRequest& request, Shell& shell,
                                                      ReportSink& report) {
  // Written as a negated range so that a NaN limit is refused as well.
  if (!(request.twoThetaLimit >= 0 && request.twoThetaLimit <= 160)) {
    report.report(spaceGroupTrapLine({}));
    return std::nullopt;
  }
  std::optional<GeneratorRun> run =
      runGenerator(request, shell, report, {true, spaceGroupTrapLine});
  if (!run) return std::nullopt;
  TextGrid& g = wb.dataGrid;
  const long n = static_cast<long>(run->reflections.size());
  // Emptied as the command always has: the row numbers are not written again.
  g.setRows(1);
  // Row 0 is not written here and the reflections take rows 1 to n, which leaves one spare row: 3
  // reflections need 5 rows.
  g.setRows(n + 2);
  for (long i = 1; i <= n; ++i) {
    const GeneratorReflection& r = run->reflections[static_cast<std::size_t>(i - 1)];
    g.setText(i, kColH, text::plainNumber(r.h));
    g.setText(i, kColK, text::plainNumber(r.k));
    g.setText(i, kColL, text::plainNumber(r.l));
    g.setText(i, kColValue, text::plainNumber(r.d));
    g.setText(i, kColWeight, "1");
  }
  // The values just written are d whatever the column held before, so the grid's type has to
  // follow.
  setDataType(wb, DataType::D);
  return run;
}

// Counts from row 1 to the first value that is not positive; rows below such a gap don't count.
// Values 3.2, 2.1, 0, 1.5 give 2.
long assignableRows(const Workbench& wb) {
  const TextGrid& g = wb.dataGrid;
  long count = 0;
  for (long r = 1; r < g.rows() && g.number(r, kColValue) > 0; ++r) ++count;
  return count;
}

// Finds the 2 theta limit that still reaches reflections a tolerance below the smallest d. It adds
// 1 degree, rounds up to an even number and caps at 178. With smallest d 1.02, tolerance 0.02 and
// wavelength 1, theta is 30, so 61 becomes 62. If d minus tolerance is not positive, or the
// arcsine fails, the limit stays at 178.
float assignLimit(double smallestD, double tolerance, double wavelength) {
  constexpr double kWidest = 178;  // the generator's theta limit stays below 90 degrees
  const double d = smallestD - tolerance;
  double limit = kWidest;
  if (d > 0) {
    const AngleResult a = asn(wavelength / (2 * d));
    if (!a.failed) limit = 2 * kDegreesPerRadian * a.radians + 1;
  }
  limit = std::min(kWidest, 2 * std::ceil(limit / 2));
  return static_cast<float>(limit);
}

// Both tests are negated comparisons, so NaN is refused by the first. The dialogue calls this
// before it sorts the grid, and assignHkl again for its direct callers.
std::optional<std::string> toleranceRefusal(float tolerance) {
  if (!(tolerance > 0)) return "The tolerance must be above 0 (0 would empty every index).";
  if (!(tolerance <= 1)) return "The tolerance must not be above 1 A.";
  return std::nullopt;
}

std::optional<AssignResult> assignHkl(Workbench& wb, GeneratorRequest request, float tolerance,
                                      Shell& shell, ReportSink& report) {
  if (auto refusal = toleranceRefusal(tolerance)) {
    report.report(*refusal);
    report.report(assignTrapLine({}));
    return std::nullopt;
  }
  TextGrid& g = wb.dataGrid;
  const long count = assignableRows(wb);
  if (count < 1) {
    report.report("No data in the grid...");
    return std::nullopt;
  }
  std::vector<float> d(static_cast<std::size_t>(count));
  for (long r = 1; r <= count; ++r)
    d[static_cast<std::size_t>(r - 1)] = static_cast<float>(g.number(r, kColValue));
  // Searched for rather than taken from the last row, because nothing here requires sorted rows.
  const float smallest = *std::min_element(d.begin(), d.end());
  request.twoThetaLimit = assignLimit(smallest, tolerance, request.wavelength);

  std::optional<GeneratorRun> run = runGenerator(request, shell, report, {false, assignTrapLine});
  if (!run) return std::nullopt;
  const auto& list = run->reflections;
  report.report(std::to_string(list.size()) + " values computed. searching...");

  // The nearest reflection of each row (the first of equals in the listing's order).
  std::vector<long> nearest(d.size(), -1);
  for (std::size_t i = 0; i < d.size(); ++i) {
    // Starting at the tolerance with a strict comparison means a gap equal to the tolerance is no
    // match. For d 2.00 and tolerance 0.02, reflections at 2.01 and then 1.995 leave the second
    // one chosen.
    float best = tolerance;
    for (std::size_t j = 0; j < list.size(); ++j) {
      const float gap = std::fabs(list[j].d - d[i]);
      if (gap < best) {
        best = gap;
        nearest[i] = static_cast<long>(j);
      }
    }
  }

  AssignResult result;
  result.rows = count;
  g.setRows(count + 2);
  std::map<long, std::vector<long>> rowsOf;
  for (long r = 1; r <= count; ++r) {
    // Old indices are cleared first, so a row without a match ends up blank instead of keeping
    // stale ones.
    for (int c : {kColH, kColK, kColL}) g.setText(r, c, "");
    const long j = nearest[static_cast<std::size_t>(r - 1)];
    if (j < 0) continue;
    const GeneratorReflection& hkl = list[static_cast<std::size_t>(j)];
    g.setText(r, kColH, std::to_string(hkl.h));
    g.setText(r, kColK, std::to_string(hkl.k));
    g.setText(r, kColL, std::to_string(hkl.l));
    rowsOf[j].push_back(r);
    ++result.assigned;
  }
  // Several rows may share one reflection; all keep it and the clash is only reported. The map is
  // keyed by position in the listing, so the messages follow the listing's order.
  for (const auto& [j, rows] : rowsOf) {
    if (rows.size() < 2) continue;
    const GeneratorReflection& hkl = list[static_cast<std::size_t>(j)];
    report.report("The reflection " + std::to_string(hkl.h) + " " + std::to_string(hkl.k) + " " +
                  std::to_string(hkl.l) + " (d " + text::plainNumber(hkl.d) +
                  ") is the nearest to rows " + rowList(rows) + ".");
  }
  // Has to come after the last use of list, which refers into the run being moved.
  result.run = std::move(*run);
  return result;
}

// Returns true at once if the type label starts with "d"; otherwise converts through a watch,
// since the outcome is read from the reported messages.
bool dataAsD(Workbench& wb, ReportSink& report) {
  if (wb.dataTypeLabel().rfind("d", 0) == 0) return true;
  ConversionWatch watch(report);
  changeDataTo(wb, watch, DataType::D);
  if (watch.failed)
    report.report("The values could not all be converted to d: no hkl's are assigned.");
  return !watch.failed;
}

void spaceGroupCheck(Workbench& wb, const Session& session, Ui& ui) {
  ui.report(kNoConsistencyCheck);
  if (!wb.spaceGroupInfoShown) {
    wb.spaceGroupInfoShown = true;
    ui.inform(kSpaceGroupInfo);
  }
  GeneratorRequest request = generatorRequestOf(wb, session);
  const std::optional<std::string> symbol = askSymbol(ui);
  if (!symbol) return;
  request.symbol = *symbol;
  try {
    request.twoThetaLimit = askSingle(ui, kLimitPrompt, "50");
  } catch (const std::exception&) {
    ui.report(spaceGroupTrapLine({}));
    return;
  }
  // Opened after the last question, and it lasts until the function returns.
  BusyScope busy(ui);
  listSpaceGroupReflections(wb, request, ui.shell(), ui);
}

void assignHklToPeaks(Workbench& wb, const Session& session, Ui& ui) {
  ui.report(kNoConsistencyCheck);
  if (assignableRows(wb) < 1) {
    ui.inform("Could not find any data");
    ui.report("No data in the grid...");
    return;
  }
  // A failed conversion ends the command before any question is asked.
  if (!dataAsD(wb, ui)) return;
  if (!wb.assignInfoShown) {
    wb.assignInfoShown = true;
    ui.inform(kAssignInfo);
  }
  GeneratorRequest request = generatorRequestOf(wb, session);
  const std::optional<std::string> symbol = askSymbol(ui);
  if (!symbol) return;
  request.symbol = *symbol;
  float tolerance = 0;
  try {
    tolerance = askSingle(ui, kTolerancePrompt, "0.02");
  } catch (const std::exception&) {
    ui.report(assignTrapLine({}));
    return;
  }
  if (auto refusal = toleranceRefusal(tolerance)) {
    ui.report(*refusal);
    ui.report(assignTrapLine({}));
    return;
  }
  // Sorting waits until the tolerance is accepted, so a refusal doesn't reorder the rows. The rows
  // are counted again because the conversion may have rewritten the values, and row numbers
  // reported by assignHkl refer to the sorted grid.
  if (assignableRows(wb) >= 2) sortDataGrid(wb, ui);
  BusyScope busy(ui);
  assignHkl(wb, request, tolerance, ui.shell(), ui);
}

}  // namespace difral::cell
