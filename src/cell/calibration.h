#pragma once
// The internal-standard calibration: a polynomial fitted to the standard grid's pairs gives, as a
// function of an observed position, how far an observation lies above the truth; every cell
// refinement subtracts it from its observed values when "Use standard" is checked.
#include <array>
#include <span>
#include <utility>
#include <vector>

namespace difral {
class ReportSink;
}

namespace difral::cell {

class Workbench;

struct StandardData {
  std::vector<std::pair<double, double>> pairs;  // theoretical, observed
  bool overran = false;  // the pairs ran to the grid's end without a closing empty row
  long degree = 3;       // degree of the polynomial, 0 to 8
};

// Coefficients c1..c9, lowest power first.
using StandardCoefficients = std::array<double, 9>;

// usestandard: the least-squares polynomial of O - T against O. On failure (a degree above 8,
// fewer pairs than coefficients, a singular fit) it reports so and gives zero coefficients.
StandardCoefficients standardCoefficients(const StandardData& data, ReportSink& report);

// P(x), term by term; 0 when it overflows.
double standardPolynomial(const StandardCoefficients& c, double x);

// CorrectWithStandard: each value loses P(value); the report shows what was subtracted and the
// new value.
void correctWithStandard(std::span<double> values, const StandardData& data, ReportSink& report);

// The standard grid as the calibration reads it: the degree field made positive, and the pairs
// up to the first row with a zero, adding a row whenever the row read is the fourth-last.
StandardData readStandardGrid(Workbench& wb);

}  // namespace difral::cell
