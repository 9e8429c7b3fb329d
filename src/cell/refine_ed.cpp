/*
 * Refines a cell from peaks recorded at a fixed detector angle, given as d or as energy. Each
 * value is turned into the theta it would have at one fixed working wavelength, so that the
 * angle-based fit of refineReciprocal can be used as it is. The fitted positions are then turned
 * back into d and energy for the table. The detector angle arrives in the wavelength field of the
 * parameters and enters only the conversions between energy and d.
 */
#include "cell/refine_ed.h"

#include <cmath>
#include <string>

#include "app/report_sink.h"
#include "app/ui.h"
#include "cell/cell_math.h"
#include "cell/refine_lsq.h"
#include "cell/refine_table.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

constexpr double kR = kDegreesPerRadian;
// The conversion to theta and the later call of peakPositions must use the same value, or the
// experimental d would not come back as it went in.
constexpr double kWorkingWavelength = 1.54;

// The arcsine of s written as an arctangent: d 1.54 gives s = 0.5 and theta 30 degrees. Half the
// working wavelength, 0.77, is the smallest d that has an angle.
double thetaAtWorkingWavelength(double d) {
  const double s = kWorkingWavelength / 2 / d;
  return kR * std::atan(s / std::sqrt(1 - s * s));
}

std::string column(double v) { return text::formatRight(v, "##0.0000  ", 10); }

}  // namespace

RefinementOutcome energyDispersiveRefinement(const RefinementParams& params, ReportSink& report) {
  // `stop` is the first member of the outcome, so the braced string fills it and the rest keep
  // their defaults; a refusal up to here leaves the two boxes checked.
  if (badCellField(params.cell)) return {std::string(kBadStartCell)};
  const double phi = params.wavelength;
  if (phi < 0 || phi > 180)
    return {std::string("I expect here an angle of the detector 2 theta, in degrees...")};
  if (params.cycles < 1 || params.cycles > 1000) return {std::string(kBadSteps)};
  if (params.rows.size() < 5) return {std::string(kNotEnoughData)};
  // Tested first because calling an empty std::function throws, and a caller without a grid may
  // leave it unset.
  if (params.rowsRead) params.rowsRead();

  std::vector<RefinementRow> rows = params.rows;
  applyStandard(rows, params.standard, report);

  const Conversion start = startingCells(
      params.cell, "Starting values: direct and reciprocal values of the parameters:", report);
  if (start.failed) return {std::string(kReciprocalFailed)};

  RefinementOutcome out;
  out.wavelengthAndZeroUnchecked = true;
  ReciprocalVector p{};
  p[1] = 0;
  p[2] = kWorkingWavelength;
  // Entries 1 and 2 stay 0, which holds the zero error and the working wavelength fixed; the flag
  // of cell parameter i goes to i + 3.
  std::array<int, 9> flags{};
  bool any = false;
  for (std::size_t i = 0; i < 6; ++i) {
    p[i + 3] = params.cell[i];
    flags[i + 3] = params.refine[i];
    any = any || params.refine[i];
  }
  if (!any) report.report(kNothingToDo);
  report.report("Wavelength and zero are not refined..");

  // phi is the full 2 theta in degrees, so 60 gives sin(30 degrees) = 0.5. Bragg's law then reads
  // d = kEnergyConstant / (E * 0.5), and doubling the energy halves d.
  const double sinHalfPhi = std::sin(phi / 2 / kR);
  std::vector<Observation> obs;
  std::string_view label;
  for (const auto& r : rows) {
    double theta = r.value;
    switch (params.dataType) {
      case DataType::D:
        label = "d /A";
        theta = thetaAtWorkingWavelength(r.value);
        break;
      case DataType::Energy:
        theta = thetaAtWorkingWavelength(kEnergyConstant / (r.value * sinHalfPhi));
        break;
      default:
        // Met at the first row, after the starting cells are already in the report; the outcome
        // also carries the flag that unchecks the two boxes.
        out.stop = "Only d/A or E /keV are accepted here...";
        return out;
    }
    obs.push_back({r.h, r.k, r.l, theta, r.weight});
  }
  reportSummary(report, params.cellType, obs.size(), label,
                "energy dispersive data, detector angle, theta " + text::plainNumber(phi / 2));

  const ReciprocalFit fit =
      refineReciprocal(constraintCode(params.cellType), params.cellType == CellType::Rhombohedral,
                       params.cycles, p, flags, obs, report);
  RefinedCell cell;
  // Either a stop comes back or `cell` is filled; the results below rely on the second case.
  if (auto stop = directCellOf(fit, params.cellType, report, cell)) {
    out.stop = std::move(stop);
    return out;
  }
  report.report("Energy dispersive data, no zero correction available");
  reportResults(report, cell);

  report.report(kSeparator);
  report.report(
      "  H   K   L  Eexp/keV  Ecalc/keV  diff.E/keV   d calc.   d exp.    diff.d    weight");
  for (const auto& o : obs) {
    const PeakPosition pp =
        peakPositions(cell.reciprocal, kWorkingWavelength, 0, o.h, o.k, o.l, o.theta);
    if (pp.failed) report.report("Error - can not evaluate parameters.");
    // The inverse of the conversion above, applied to d data as well, so the energy columns depend
    // on the detector angle even when no energy was entered.
    const double eExp = kEnergyConstant / (pp.dExp * sinHalfPhi);
    const double eCalc = kEnergyConstant / (pp.dCalc * sinHalfPhi);
    std::string line;
    for (long i : {o.h, o.k, o.l}) line += text::formatRight(static_cast<double>(i), "##0 ", 4);
    line += " " + column(eExp) + column(eCalc) + "  " + column(eExp - eCalc) + column(pp.dCalc) +
            column(pp.dExp) + text::formatRight(pp.dCalc - pp.dExp, "##0.0000 ", 9) +
            text::formatRight(o.weight, "####0.000", 9);
    report.report(line);
  }
  report.report(kSeparator);
  out.cell = cell.direct.cell;
  // Gives back the detector angle that came in through this field, not the working wavelength.
  out.wavelength = phi;
  return out;
}

}  // namespace difral::cell
