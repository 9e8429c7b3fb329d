#include "cell/put_data.h"

#include <cctype>

#include "app/answers.h"
#include "app/ui.h"

namespace difral::cell {

namespace {

// The request from the panel and the answers, then the operation's steps; the busy pointer goes
// on once the questions are answered and stays on in `busy` for the caller's output.
std::optional<ReflectionList> askAndCompute(Workbench& wb, Ui& ui, std::optional<BusyScope>& busy) {
  auto refused = [&ui](std::optional<std::string_view> line) {
    if (line) ui.report(*line);
    return line.has_value();
  };
  HklRequest request;
  request.cell = cellOfPanel(wb.panel);
  request.wavelength = wb.wavelength();
  if (refused(cellRefusal(request.cell)) || refused(wavelengthRefusal(request.wavelength)))
    return std::nullopt;
  request.twoThetaLimit = askSingle(ui, "Input the maximum 2 theta : ", "60");
  if (refused(twoThetaLimitRefusal(request.twoThetaLimit))) return std::nullopt;
  ui.report(kIndexLimitNote);
  request.hmax = askWhole(ui, "Input the maximum h value : ", "10");
  request.kmax = askWhole(ui, "Input the maximum k value : ", "10");
  request.lmax = askWhole(ui, "Input the maximum l value :", "10");
  if (refused(indexLimitRefusal(request.hmax, request.kmax, request.lmax))) return std::nullopt;

  busy.emplace(ui);
  const std::optional<ReflectionJob> job = prepareReflections(request, ui);
  if (!job) return std::nullopt;
  ui.processEvents();
  std::optional<ReflectionList> list = generateReflections(*job, ui);
  if (!list) return std::nullopt;
  const CellType system = request.cell.type;
  if (!allowedSymbols(system).empty())
    request.symbol = ui.inputBox(symbolPrompt(system), kProgramName, "P").value_or("");
  if (!selectReflections(*list, request, ui)) return std::nullopt;
  wb.hklLattice =
      allowedSymbols(system).empty() || request.symbol.empty()
          ? 'P'
          : static_cast<char>(std::toupper(static_cast<unsigned char>(request.symbol[0])));
  return list;
}

std::optional<ReflectionList> askAndComputeGuarded(Workbench& wb, Ui& ui,
                                                   std::optional<BusyScope>& busy) {
  try {
    return askAndCompute(wb, ui, busy);
  } catch (const std::exception& e) {
    // An answer that is no number ends the command with its description.
    ui.report(e.what());
  }
  return std::nullopt;
}

}  // namespace

std::optional<ReflectionList> computeReflectionList(Workbench& wb, Ui& ui) {
  std::optional<BusyScope> busy;
  return askAndComputeGuarded(wb, ui, busy);
}

void putData(Workbench& wb, Ui& ui, HklDestination destination) {
  std::optional<BusyScope> busy;
  const std::optional<ReflectionList> list = askAndComputeGuarded(wb, ui, busy);
  if (!list) return;
  switch (destination) {
    case HklDestination::ReportPad:
      for (const auto& line : reflectionTable(*list)) ui.report(line);
      break;
    case HklDestination::DataGrid:
      // The grid holds d values from here on; a command stopped before leaves its type as it was.
      setDataType(wb, DataType::D);
      sendToDataGrid(*list, wb, ui);
      break;
    case HklDestination::StandardGrid:
      sendToStandardGrid(*list, wb, ui);
      break;
  }
}

}  // namespace difral::cell
