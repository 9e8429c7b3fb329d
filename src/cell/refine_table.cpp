/*
 * Turns a reciprocal cell, a wavelength and a zero correction into peak positions and prints them
 * as a table. The table function asks peakPositions for each observation, which in turn gets 1/d^2
 * from reciprocalQ. Nothing is kept between calls, and a position that can't be evaluated travels
 * as a flag beside its non-finite numbers, so the row is still printed.
 */
#include "cell/refine_table.h"

#include <cmath>
#include <string>

#include "app/report_sink.h"
#include "app/ui.h"
#include "cell/cell_math.h"
#include "text/number_format.h"

namespace difral::cell {

double reciprocalQ(const CellParameters& r, long h, long k, long l) {
  const double H = static_cast<double>(h), K = static_cast<double>(k), L = static_cast<double>(l);
  const double a = r[0], b = r[1], c = r[2];
  return (a * H) * (a * H) + (b * K) * (b * K) + (c * L) * (c * L) +
         2 * (H * K * a * b * std::cos(r[5] / kDegreesPerRadian) +
              K * L * b * c * std::cos(r[3] / kDegreesPerRadian) +
              L * H * c * a * std::cos(r[4] / kDegreesPerRadian));
}

PeakPosition peakPositions(const CellParameters& reciprocal, double wavelength, double zero, long h,
                           long k, long l, double theta) {
  PeakPosition p;
  // Bragg's law gives sin(theta) = wavelength / 2 * sqrt(Q): with wavelength 2 and Q 0.25, s is
  // 0.5 and theta 30 degrees. The next line is an arcsine written through atan.
  const double s = std::sqrt(wavelength * wavelength / 4 * reciprocalQ(reciprocal, h, k, l));
  p.thetaCalc = kDegreesPerRadian * std::atan(s / std::sqrt(1 - s * s));
  p.thetaCorr = theta + zero / 2;
  p.deltaTheta = p.thetaCalc - p.thetaCorr;
  p.dExp = wavelength / 2 / std::sin(p.thetaCorr / kDegreesPerRadian);
  p.dCalc = wavelength / 2 / std::sin(p.thetaCalc / kDegreesPerRadian);
  p.deltaD = p.dCalc - p.dExp;
  // A reflection out of reach of the wavelength (s above 1) makes the square root NaN, and a
  // corrected theta of 0 makes dExp infinite; both are caught here.
  for (double v : {p.thetaCalc, p.thetaCorr, p.deltaTheta, p.dExp, p.dCalc, p.deltaD})
    if (!std::isfinite(v)) p.failed = true;
  return p;
}

void reportPositionTable(ReportSink& report, const CellParameters& reciprocal, double wavelength,
                         double zero, const std::vector<Observation>& obs) {
  report.report(kSeparator);
  report.report(kTableHeader);
  for (const auto& o : obs) {
    const PeakPosition p = peakPositions(reciprocal, wavelength, zero, o.h, o.k, o.l, o.theta);
    if (p.failed) report.report("Error - can not evaluate parameters.");
    std::string line;
    for (long i : {o.h, o.k, o.l}) line += text::formatRight(static_cast<double>(i), "##0 ", 4);
    for (double v : {2 * o.theta, 2 * p.thetaCorr, 2 * p.thetaCalc, 2 * p.deltaTheta, p.dCalc,
                     p.dExp, p.deltaD})
      line += text::formatRight(v, "##0.0000  ", 10);
    line += text::formatRight(o.weight, "####0.00000", 11);
    report.report(line);
  }
}

}  // namespace difral::cell
