/*
 * Builds one refinement run out of the window's state and reports how it ended. The panel fields
 * and the data grid are read into a RefinementParams, the chosen operation works on that, and a
 * stop message or the text of an exception goes to the report. Reading leaves the grid untouched:
 * the weight texts to be written wait in a callback that the operation calls once its early checks
 * have passed.
 */
#include "cell/refine_commands.h"

#include <stdexcept>
#include <string>

#include "app/answers.h"
#include "app/ui.h"
#include "cell/refine_ed.h"
#include "cell/refine_lsq.h"
#include "cell/refine_newton.h"
#include "cell/refine_search.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

// The exception passes through refinementParams and is reported in runRefinement, so one bad index
// ends the command before the operation starts.
long indexIn(const TextGrid& g, long row, int col) {
  double v = 0;
  if (!text::parseNumber(g.text(row, col), v))
    throw std::runtime_error("Type mismatch: row " + text::plainNumber(row) + " holds no h, k, l.");
  return roundWhole(v);
}

// Runs an operation with the busy pointer on; a stop or a failure is reported with its text.
template <class Operation>
void runRefinement(Workbench& wb, Ui& ui, WeightRule rule, Operation operation) {
  BusyScope busy(ui);
  try {
    const RefinementParams params = refinementParams(wb, rule);
    const RefinementOutcome out = operation(params);
    // Handled before the stop is looked at, because an outcome can carry both: the
    // energy-dispersive refinement sets this flag and may still stop on the data type.
    if (out.wavelengthAndZeroUnchecked) wb.panel.refine[6] = wb.panel.refine[7] = false;
    if (out.stop) ui.report(*out.stop);
    const TextGrid& g = wb.dataGrid;
    // The row loop of refinementParams ends at the first empty H, so no rows in a grid with a row
    // 1 means that row 1 has no H. A filled value there shows positions that were never indexed.
    if (out.stop == kNotEnoughData && params.rows.empty() && g.rows() > 1 &&
        !g.empty(1, kColValue))
      ui.report(kIndexFirst);
  } catch (const std::exception& e) {
    ui.report(e.what());
  }
}

}  // namespace

RefinementParams refinementParams(Workbench& wb, WeightRule rule) {
  RefinementParams p;
  const CellPanel& panel = wb.panel;
  p.cellType = panel.cellType;
  for (std::size_t i = 0; i < 6; ++i) p.cell[i] = text::leadingNumber(panel.cellText[i]);
  p.refine = panel.refine;
  p.wavelength = wb.wavelength();
  p.dataType = wb.dataType;
  p.width = text::leadingNumber(panel.details[0]);
  p.cycles = roundWhole(text::leadingNumber(panel.details[1]));
  p.rounds = roundWhole(text::leadingNumber(panel.details[2]));
  p.lattice = wb.hklLattice;
  TextGrid& g = wb.dataGrid;
  std::vector<std::pair<long, std::string>> weightTexts;
  // Row 1 is the first data row, and a gap in H cuts off what lies below it: with H filled in rows
  // 1, 2 and 4, rows 1 and 2 are read.
  for (long r = 1; r < g.rows() && !g.empty(r, kColH); ++r) {
    RefinementRow row;
    row.h = indexIn(g, r, kColH);
    row.k = indexIn(g, r, kColK);
    row.l = indexIn(g, r, kColL);
    row.value = g.number(r, kColValue);
    const bool empty = g.empty(r, kColWeight);
    row.weight = rule == WeightRule::Search && empty ? 1 : g.number(r, kColWeight);
    if (rule == WeightRule::Search && empty) weightTexts.emplace_back(r, "1");
    // A weight of -2 becomes 0 under both rules. The search rule also takes in 0 itself, which
    // leaves the number as it is but has its cell rewritten as "0".
    if (row.weight < 0 || (rule == WeightRule::Search && row.weight <= 0)) {
      weightTexts.emplace_back(r, "0");
      row.weight = 0;
    }
    p.rows.push_back(row);
  }
  // The texts are captured by value because the callback outlives this function, but the grid by
  // reference, so the workbench must outlive the returned parameters.
  p.rowsRead = [&g, weightTexts] {
    for (const auto& [r, text] : weightTexts) g.setText(r, kColWeight, text);
  };
  if (panel.useStandard) p.standard = readStandardGrid(wb);
  return p;
}

void leastSquaresCommand(Workbench& wb, Ui& ui) {
  runRefinement(wb, ui, WeightRule::Refinement,
                [&ui](const RefinementParams& p) { return leastSquaresRefinement(p, ui); });
}

void newtonCommand(Workbench& wb, Ui& ui) {
  runRefinement(wb, ui, WeightRule::Refinement,
                [&ui](const RefinementParams& p) { return newtonRefinement(p, ui); });
}

void searchCommand(Workbench& wb, Ui& ui) {
  if (!wb.searchAsked) {
    if (ui.message(kSearchWarning, "Linear search", Buttons::YesNo, Answer::No) != Answer::Yes)
      return;
    // Set after a Yes and kept in the workbench, so a No leaves the question to be asked again.
    wb.searchAsked = true;
  }
  runRefinement(wb, ui, WeightRule::Search, [&ui](const RefinementParams& p) {
    return multidimensionalSearch(p, ui, [&ui](std::int64_t done, std::int64_t total) {
      return ui.progress("Multidimensional search", static_cast<long>(done),
                         static_cast<long>(total));
    });
  });
}

void energyDispersiveCommand(Workbench& wb, Ui& ui) {
  runRefinement(wb, ui, WeightRule::Refinement,
                [&ui](const RefinementParams& p) { return energyDispersiveRefinement(p, ui); });
}

}  // namespace difral::cell
