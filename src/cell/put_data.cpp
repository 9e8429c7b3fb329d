#include "cell/put_data.h"

#include <cctype>
#include <new>
#include <string>

#include "app/answers.h"
#include "app/ui.h"
#include "cell/grid_editing.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

constexpr std::string_view kAllowedSymbols =
    "Allowed symbols: Triclinic P; Monoclinic P, C; Orthorombic P, C, I, F; Tetragonal P, I; "
    "Hexagonal P; Trigonal R; Cubic P, I, F.";

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string cellColumn(double value) { return text::formatRight(value, "##0.0000  ", 10); }

// Steps up to the sorted list; the busy pointer goes on once the questions are answered and
// stays on in `busy` for the caller's output.
std::optional<ReflectionList> compute(Workbench& wb, Ui& ui, std::optional<BusyScope>& busy) {
  const CellPanel& panel = wb.panel;
  Cell7 cell{};
  for (int i = 0; i < 6; ++i) {
    cell[static_cast<std::size_t>(i) + 1] =
        text::leadingNumber(panel.cellText[static_cast<std::size_t>(i)]);
    const double v = cell[static_cast<std::size_t>(i) + 1];
    if (v <= 0 || v > 180) {
      ui.report("Incorrect cell parameters. Try again.");
      return std::nullopt;
    }
  }
  BravaisJob job;
  job.system = static_cast<CellType>(panel.cellType);
  job.lambda = wb.wavelength();
  if (job.lambda < 0 || job.lambda > 5) {
    ui.report("Wrong wavelength...");
    return std::nullopt;
  }
  job.limit = askSingle(ui, "Input the maximum 2 theta : ", "60");
  if (job.limit < 2 || job.limit > 160) {
    ui.report("Choose another value for 2 theta limit.");
    return std::nullopt;
  }
  ui.report("The maximum value for h,k,l is related to the available memory... ");
  job.hmax = askWhole(ui, "Input the maximum h value : ", "10");
  job.kmax = askWhole(ui, "Input the maximum k value : ", "10");
  job.lmax = askWhole(ui, "Input the maximum l value :", "10");
  if (job.hmax < 1 || job.kmax < 1 || job.lmax < 1) {
    ui.report("Choose another values for max H, K, L (higher than 1).");
    return std::nullopt;
  }

  busy.emplace(ui);
  cell[7] = cellVolume(cell[1], cell[2], cell[3], cell[4], cell[5], cell[6]);
  const ReciprocalResult rec = reciprocalCell(cell, ui);
  if (rec.failed) {
    ui.report("Error in computing the reciproc cell.");
    return std::nullopt;
  }
  ui.report(kSeparator);
  ui.report("Direct and reciprocal values of the parameters:");
  for (std::size_t i = 1; i <= 7; ++i)
    ui.report(cellColumn(cell[i]) + "       " + cellColumn(rec.cell[i]));
  ui.report(kSeparator);
  ui.report("Computing d, theta. This may take a while, please wait.");
  ui.report("Wavelength used : " + text::plainNumber(job.lambda));
  ui.report("2 theta limit : " + text::plainNumber(job.limit));
  ui.report("HKL limits :" + std::to_string(job.hmax) + "  " + std::to_string(job.kmax) + "  " +
            std::to_string(job.lmax));
  ui.processEvents();

  ReflectionList list;
  list.records = generateRecords(job, rec.cell, ui);
  std::vector<std::size_t> sel = firstSelection(list.records, job);

  char symbol = 'P';
  const std::string_view allowed = allowedSymbols(job.system);
  if (!allowed.empty()) {
    const auto answer = ui.inputBox(symbolPrompt(job.system), kProgramName, "P");
    const std::string s = upper(answer.value_or(""));
    ui.report(lower(kCellTypeNames[static_cast<std::size_t>(job.system)]) + " cell, " + s);
    if (s.size() != 1 || allowed.find(s[0]) == std::string_view::npos) {
      ui.report(std::string(kAllowedSymbols) + "\r\n");
      return std::nullopt;
    }
    symbol = s[0];
  } else if (job.system == CellType::Rhombohedral) {
    ui.report("assuming R cell.");
  } else {
    ui.report("assuming P cell");
  }
  applyCentring(symbol, list.records, sel);
  list.selection = finalSelection(list.records, job);
  ui.report(std::to_string(list.selection.size()) + " planes...");
  return list;
}

std::optional<ReflectionList> computeGuarded(Workbench& wb, Ui& ui,
                                             std::optional<BusyScope>& busy) {
  try {
    return compute(wb, ui, busy);
  } catch (const std::bad_alloc&) {
    ui.report("Not enough memory for so many h, k, l combinations.");
  } catch (const std::exception& e) {
    ui.report(e.what());
  }
  return std::nullopt;
}

}  // namespace

std::optional<ReflectionList> computeReflectionList(Workbench& wb, Ui& ui) {
  std::optional<BusyScope> busy;
  return computeGuarded(wb, ui, busy);
}

std::vector<std::string> reflectionTable(const ReflectionList& list) {
  std::vector<std::string> lines = {std::string(kSeparator), std::string(kReflectionHeader),
                                    std::string(kSeparator)};
  long i = 0;
  for (std::size_t r : list.selection) lines.push_back(reflectionLine(++i, list.records[r]));
  return lines;
}

void putData(Workbench& wb, Ui& ui, int destination) {
  std::optional<BusyScope> busy;
  const std::optional<ReflectionList> list = computeGuarded(wb, ui, busy);
  if (!list) return;
  try {
    const long n = static_cast<long>(list->selection.size());
    if (destination == 1) {
      for (const auto& line : reflectionTable(*list)) ui.report(line);
    } else if (destination == 2) {
      ui.report("data sent to grid, as h,k,l and d; weigth is 1");
      clearDataGrid(wb);
      ui.processEvents();
      TextGrid& g = wb.dataGrid;
      g.setRows(n + 3);
      long i = 0;
      for (std::size_t r : list->selection) {
        const ReflectionRecord& rec = list->records[r];
        ++i;
        g.setText(i, kColH, std::to_string(rec.h));
        g.setText(i, kColK, std::to_string(rec.k));
        g.setText(i, kColL, std::to_string(rec.l));
        g.setText(i, kColValue, text::plainNumber(rec.d));
        g.setText(i, kColWeight, "1");
      }
    } else if (destination == 3) {
      ui.report(kSeparator);
      ui.report("Data sent to standard grid, theroretical values, as d values");
      ui.report(kSeparator);
      ui.report(kReflectionHeader);
      ui.report(kSeparator);
      TextGrid& g = wb.standardGrid;
      g.setRows(n + 2);
      long i = 0;
      for (std::size_t r : list->selection) {
        const ReflectionRecord& rec = list->records[r];
        ++i;
        ui.report(reflectionLine(i, rec));
        g.setText(i, 0, text::formatPattern(rec.d, "##0.00###"));
      }
    }
  } catch (const std::exception& e) {
    ui.report(e.what());
  }
}

}  // namespace difral::cell
