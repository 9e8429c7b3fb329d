/*
 * Converts grid columns between 2 theta, theta, d and energy, using d as the common middle step:
 * toD brings a value to d and fromD takes it to the wanted type. changeData applies the pair to a
 * column and turns exceptions into a report line. The two menu commands only determine the types,
 * the grid and the column before calling it.
 */
#include "cell/data_conversion.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/answers.h"
#include "app/command_guard.h"
#include "app/report_sink.h"
#include "app/ui.h"
#include "cell/cell_math.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

// Turns a division by zero or another non-finite result into an exception, which changeData
// catches for the whole column.
double checked(double value) {
  if (!std::isfinite(value)) throw std::domain_error("arithmetic error in the conversion");
  return value;
}

}  // namespace

std::optional<DataType> dataTypeOfLabel(std::string_view label) {
  // The index is cast to the enum, so kDataTypes must keep the order of DataType.
  for (std::size_t i = 0; i < kDataTypes.size(); ++i)
    if (kDataTypes[i].label == label) return static_cast<DataType>(i);
  return std::nullopt;
}

double toD(DataType from, double x, double lambda) {
  switch (from) {
    case DataType::TwoTheta:
      // Bragg's law with x halved to theta: lambda 1.54178 and x = 60 give 0.77089 / 0.5 = 1.54178
      // A.
      return checked((lambda / 2) / std::sin(x / 2 / kDegreesPerRadian));
    case DataType::Theta:
      return checked((lambda / 2) / std::sin(x / kDegreesPerRadian));
    case DataType::Energy:
      // Here lambda is the detector 2 theta: at 60 degrees the sine is 0.5, so 10 keV gives 6.199
      // / 5 = 1.2398 A.
      return checked(kEnergyConstant / (x * std::sin(lambda / 2 / kDegreesPerRadian)));
    case DataType::D:
      return x;
  }
  return x;
}

Converted fromD(DataType to, double d, double lambda) {
  // A missing arcsine, as when lambda / 2 exceeds d, is returned as a flag and not thrown, so one
  // impossible peak does not stop the rest of the column.
  auto angle = [](double factor, double x) {
    const AngleResult a = asn(x);
    return Converted{checked(factor * a.radians), a.failed};
  };
  switch (to) {
    case DataType::TwoTheta:
      return angle(kTwoThetaDegreesPerRadian, checked(lambda / 2 / d));
    case DataType::Theta:
      return angle(kDegreesPerRadian, checked(lambda / 2 / d));
    case DataType::Energy:
      return {checked(kEnergyConstant / (d * std::sin(lambda / 2 / kDegreesPerRadian))), false};
    case DataType::D:
      return {d, false};
  }
  return {d, false};
}

void changeData(Workbench& wb, ReportSink& report, std::optional<DataType> from, DataType to,
                TextGrid& target, int column) {
  try {
    if (!from) throw std::invalid_argument("unknown data type");
    target.setRows(target.rows() + 2);
    // The values are gathered and converted before the first one is written back, so an exception
    // in the arithmetic leaves the column's text as it was. The two added rows remain.
    std::vector<double> values;
    for (long r = 1; r < target.rows(); ++r) {
      const double x = target.number(r, column);
      if (x <= 0) break;
      values.push_back(x);
    }
    wb.dataGrid.select(1, kColValue);
    const double lambda = wb.wavelength();
    for (double& x : values) {
      const Converted c = fromD(to, toD(*from, x, lambda), lambda);
      if (c.asnFailed) report.report(kAsnFailure);
      x = c.value;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
      target.setText(static_cast<long>(i) + 1, column, text::formatPattern(values[i], "##0.00###"));
    report.report("Conversion done...");
  } catch (const std::exception&) {
    report.report("An error has occured in the conversion process...");
  }
}

void changeDataTo(Workbench& wb, ReportSink& report, DataType to) {
  // The old type comes from the header label, so this must run before setDataType changes it.
  changeData(wb, report, dataTypeOfLabel(wb.dataTypeLabel()), to, wb.dataGrid, kColValue);
  setDataType(wb, to);
}

void changeStandardData(Workbench& wb, Ui& ui, DataType from, DataType to) {
  long column = 0;
  // An answer that is no number ends the command silently.
  if (!endSilentlyOnFailure([&] {
        column = askWhole(ui,
                          "Which column you want to change: 1 for Theoretical and 2 for Observed "
                          "values:",
                          "2") -
                 1;
      }))
    return;
  // The answers 1 and 2 have become columns 0 and 1; a number outside the grid ends the command
  // without a message.
  if (column < 0 || column >= wb.standardGrid.cols()) return;
  changeData(wb, ui, from, to, wb.standardGrid, static_cast<int>(column));
}

long filledDataRows(const Workbench& wb) {
  const TextGrid& g = wb.dataGrid;
  long count = 0;
  // The first row with a zero sum ends the count, even if filled rows follow. A row 1 -1 0 with
  // value 28.4 sums to 28.4 and counts. A grid of 100 rows gives at most 98.
  for (long r = 1; r < g.rows() - 1; ++r) {
    const double sum =
        g.number(r, kColH) + g.number(r, kColK) + g.number(r, kColL) + g.number(r, kColValue);
    if (sum == 0) break;
    ++count;
  }
  return count;
}

}  // namespace difral::cell
