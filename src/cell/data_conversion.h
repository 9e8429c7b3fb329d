#pragma once
// Conversions of a grid column between the data types 2 theta, theta, d and energy, and the
// count of filled rows that the grid commands start from.
#include <optional>
#include <string_view>

#include "cell/workbench.h"

namespace difral {
class Ui;
}

namespace difral::cell {

// The type of a value-column header ("2 theta", "theta", "d /A", "E /keV").
std::optional<DataType> dataTypeOfLabel(std::string_view label);

// A position of type `from` as d in A, and d as type `to`; `lambda` is the wavelength, or the
// detector 2 theta for energies. Throws std::domain_error when the arithmetic fails; an angle
// without an arcsine is reported by ASN and gives 0.
double toD(DataType from, double x, double lambda);
double fromD(DataType to, double d, double lambda, Ui& ui);

// ChangeData: converts column `column` of `target` (the data grid or the standard grid) from
// one header text to another with the wavelength of the panel, writing "##0.00###". The grid
// gains two rows; the values are read down to the first one <= 0.
void changeData(Workbench& wb, Ui& ui, std::string_view from, std::string_view to, TextGrid& target,
                int column);

// "Change Data to:" item 0-3 on the data grid: converts the value column and sets the type.
void changeDataTo(Workbench& wb, Ui& ui, int index);

// "Change standard data FROM:" pair: asks which column and converts it; an unusable answer
// ends the command silently.
void changeStandardData(Workbench& wb, Ui& ui, std::string_view from, std::string_view to);

// numargrid: one more than the number of filled data rows (a row is filled while its h, k, l
// and value do not add up to 0; the last grid row is never counted).
long numargrid(const Workbench& wb, Ui& ui);

}  // namespace difral::cell
