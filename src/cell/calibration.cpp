/*
 * Fits a polynomial to the error of a measured standard and subtracts it from other observed
 * values. readStandardGrid collects the pairs and the degree, standardCoefficients makes the fit,
 * and correctWithStandard fits once and then changes the values in place. A failed fit gives zero
 * coefficients, so the values stay as they were and the report carries the message.
 */
#include "cell/calibration.h"

#include <cmath>

#include "app/answers.h"
#include "app/report_sink.h"
#include "app/ui.h"
#include "cell/workbench.h"
#include "numeric/linear_solver.h"
#include "numeric/polynomial.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

void reportFailure(ReportSink& report) {
  report.report("Routine: usesStandard");
  report.report("An error has occured...check the polynomial degree or the standard data....");
}

}  // namespace

StandardCoefficients standardCoefficients(const StandardData& data, ReportSink& report) {
  StandardCoefficients c{};
  const long p = data.degree;
  const auto n = static_cast<long>(data.pairs.size());
  // A polynomial of degree p has p + 1 coefficients, so degree 3 needs at least 4 pairs. The upper
  // bound of 8 keeps the copy into the nine places of c within the array.
  if (p < 0 || p > 8 || data.overran || n < p + 1) {
    reportFailure(report);
    return c;
  }
  report.report("I don't check for the consistency of your data. Beware...");
  report.report(
      "If the data type for standard is different from the experimental data you'll get a "
      "mess.");
  const auto m = static_cast<std::size_t>(p + 1);
  const auto count = static_cast<std::size_t>(n);
  std::vector<double> powers(m * count), differences(count);
  for (std::size_t j = 0; j < count; ++j) {
    const auto [theoretical, observed] = data.pairs[j];
    differences[j] = observed - theoretical;
    double power = 1;
    for (std::size_t k = 0; k < m; ++k) {
      // The matrix is stored power by power: with 5 pairs, the square for pair 1 (counted from 0)
      // is at 2 * 5 + 1 = 11.
      powers[k * count + j] = power;
      power *= observed;
    }
  }
  const LeastSquaresResult fit =
      pseudoInverse(static_cast<int>(count), static_cast<int>(m), powers, differences, 1e-7);
  if (fit.failed) {
    reportFailure(report);
    return c;
  }
  // Places above the degree keep the zeros from c{}, so evaluation can run over all nine.
  for (std::size_t k = 0; k < m; ++k) c[k] = fit.x[k];
  return c;
}

double standardPolynomial(const StandardCoefficients& c, double x) {
  const PolyValue p = polyvalue(c, x);
  return p.failed ? 0 : p.value;
}

void correctWithStandard(std::span<double> values, const StandardData& data, ReportSink& report) {
  const StandardCoefficients c = standardCoefficients(data, report);
  report.report(kSeparator);
  report.report("Correction applied to data (correction, new value):");
  for (double& v : values) {
    // The line shows the amount actually subtracted, the polynomial at the old value.
    const double correction = standardPolynomial(c, v);
    v -= correction;
    // The correction is printed as the change made: 20.05 with a polynomial value of 0.05 shows
    // -0.05 and 20.00.
    report.report(text::formatRight(-correction, "##0.000000", 10) +
                  text::formatRight(v, "##0.000000", 10));
  }
}

StandardData readStandardGrid(Workbench& wb) {
  StandardData data;
  std::string& degreeText = wb.panel.polynomText;
  // degreeText refers to the panel's own field, so a typed "-3" is replaced there by "3".
  degreeText = text::plainNumber(std::fabs(text::leadingNumber(degreeText)));
  data.degree = roundWhole(text::leadingNumber(degreeText));
  TextGrid& g = wb.standardGrid;
  for (long r = 1;; ++r) {
    // Adding a row keeps free rows ahead of the one being read. The test is for equality, so a
    // grid that starts with 3 rows is not extended: if rows 1 and 2 are both filled, row 3 sets
    // overran, and standardCoefficients then refuses the data.
    if (g.rows() == r + 3) g.addRow();
    if (r >= g.rows()) {
      data.overran = true;
      break;
    }
    const double theoretical = g.number(r, 0), observed = g.number(r, 1);
    // A zero in either column ends the list, so later rows are ignored and a true position of 0
    // cannot serve as a standard.
    if (observed == 0 || theoretical == 0) break;
    data.pairs.emplace_back(theoretical, observed);
  }
  return data;
}

}  // namespace difral::cell
