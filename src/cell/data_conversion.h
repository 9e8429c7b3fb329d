#pragma once
// Conversions of a grid column between the data types 2 theta, theta, d and energy, and the
// count of filled rows that the grid commands start from.
#include <optional>
#include <string_view>

#include "cell/workbench.h"

namespace difral {
class ReportSink;
class Ui;
}  // namespace difral

namespace difral::cell {

// The type of a value-column header ("2 theta", "theta", "d /A", "E /keV").
std::optional<DataType> dataTypeOfLabel(std::string_view label);

// A position of type `from` as d in A; `lambda` is the wavelength, or the detector 2 theta for
// energies. Throws std::domain_error when the arithmetic fails.
double toD(DataType from, double x, double lambda);

struct Converted {
  double value = 0;
  bool asnFailed = false;  // an angle without an arcsine, given as 0
};

// d as a position of type `to`. Throws std::domain_error when the arithmetic fails.
Converted fromD(DataType to, double d, double lambda);

// ChangeData: converts column `column` of `target` (the data grid or the standard grid) from one
// type to another with the wavelength of the panel, writing "##0.00###". The grid gains two
// rows; the values are read down to the first one <= 0. Reports "Fatal error in ASN function."
// for each angle without an arcsine, then "Conversion done..." or the failure.
void changeData(Workbench& wb, ReportSink& report, std::optional<DataType> from, DataType to,
                TextGrid& target, int column);

// "Change Data to:" on the data grid: converts the value column from the type its header shows
// and sets the new type.
void changeDataTo(Workbench& wb, ReportSink& report, DataType to);

// "Change standard data FROM:" pair: asks which column and converts it; an unusable answer
// ends the command silently.
void changeStandardData(Workbench& wb, Ui& ui, DataType from, DataType to);

// The number of filled data rows: rows count from 1 while their h, k, l and value do not add up
// to 0; the last grid row is never counted.
long filledDataRows(const Workbench& wb);

}  // namespace difral::cell
