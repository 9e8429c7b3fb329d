#include "cell/data_conversion.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/answers.h"
#include "app/ui.h"
#include "cell/cell_math.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

double checked(double value) {
  if (!std::isfinite(value)) throw std::domain_error("arithmetic error in the conversion");
  return value;
}

}  // namespace

std::optional<DataType> dataTypeOfLabel(std::string_view label) {
  for (std::size_t i = 0; i < kDataTypes.size(); ++i)
    if (kDataTypes[i].label == label) return static_cast<DataType>(i);
  return std::nullopt;
}

double toD(DataType from, double x, double lambda) {
  switch (from) {
    case DataType::TwoTheta:
      return checked((lambda / 2) / std::sin(x / 2 / kR));
    case DataType::Theta:
      return checked((lambda / 2) / std::sin(x / kR));
    case DataType::Energy:
      return checked(kEnergyConstant / (x * std::sin(lambda / 2 / kR)));
    case DataType::D:
      return x;
  }
  return x;
}

double fromD(DataType to, double d, double lambda, Ui& ui) {
  switch (to) {
    case DataType::TwoTheta:
      return checked(k2R * asnReported(checked(lambda / 2 / d), ui));
    case DataType::Theta:
      return checked(kR * asnReported(checked(lambda / 2 / d), ui));
    case DataType::Energy:
      return checked(kEnergyConstant / (d * std::sin(lambda / 2 / kR)));
    case DataType::D:
      return d;
  }
  return d;
}

void changeData(Workbench& wb, Ui& ui, std::string_view from, std::string_view to, TextGrid& target,
                int column) {
  try {
    const auto fromType = dataTypeOfLabel(from);
    const auto toType = dataTypeOfLabel(to);
    if (!fromType || !toType) throw std::invalid_argument("unknown data type");
    target.setRows(target.rows() + 2);
    std::vector<double> values;
    for (long r = 1; r < target.rows(); ++r) {
      const double x = target.number(r, column);
      if (x <= 0) break;
      values.push_back(x);
    }
    wb.dataGrid.select(1, kColValue);
    const double lambda = wb.wavelength();
    for (double& x : values) x = fromD(*toType, toD(*fromType, x, lambda), lambda, ui);
    for (std::size_t i = 0; i < values.size(); ++i)
      target.setText(static_cast<long>(i) + 1, column, text::formatPattern(values[i], "##0.00###"));
    ui.report("Conversion done...");
  } catch (const std::exception&) {
    ui.report("An error has occured in the conversion process...");
  }
}

void changeDataTo(Workbench& wb, Ui& ui, int index) {
  if (index < 0 || index > 3) return;
  const std::string from = wb.dataTypeLabel();
  changeData(wb, ui, from, kDataTypes[static_cast<std::size_t>(index)].label, wb.dataGrid, kColValue);
  setDataType(wb, index);
}

void changeStandardData(Workbench& wb, Ui& ui, std::string_view from, std::string_view to) {
  long column = 0;
  try {
    column =
        askWhole(
            ui,
            "Which column you want to change: 1 for Theoretical and 2 for Observed values:", "2") -
        1;
  } catch (const std::exception&) {
    return;
  }
  if (column < 0 || column >= wb.standardGrid.cols()) return;
  changeData(wb, ui, from, to, wb.standardGrid, static_cast<int>(column));
}

long numargrid(const Workbench& wb, Ui& ui) {
  long count = 1;
  try {
    const TextGrid& g = wb.dataGrid;
    for (long r = 1; r < g.rows() - 1; ++r) {
      const double sum =
          g.number(r, kColH) + g.number(r, kColK) + g.number(r, kColL) + g.number(r, kColValue);
      if (sum == 0) break;
      ++count;
    }
  } catch (const std::exception&) {
    ui.report("Error in numarGrid routine");
  }
  return count;
}

}  // namespace difral::cell
