/*
 * Holds the steps that the refinement methods share: checking the cell, correcting and converting
 * the measured positions, converting between direct and reciprocal cells, and writing the common
 * report blocks. A run corrects its values with the standard before turning them into theta, since
 * the correction works on the values in their own data type. The functions keep no state between
 * calls; results come back by value or in the argument, and text goes to the ReportSink.
 */
#include "cell/refine_common.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "app/report_sink.h"
#include "app/ui.h"
#include "cell/cell.h"
#include "cell/cell_math.h"
#include "cell/refine_merit.h"
#include "cell/refine_table.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

std::string cellColumn(double value) { return text::formatRight(value, "##0.0000  ", 10); }

}  // namespace

bool badCellField(const CellParameters& cell) {
  // One range serves lengths and angles alike. The test is written as a negated "in range" so that
  // a NaN, for which both comparisons are false, counts as bad too.
  for (double v : cell)
    if (!(v > 0 && v <= 180)) return true;
  return false;
}

int constraintCode(CellType type) {
  switch (type) {
    case CellType::Cubic:
    case CellType::Rhombohedral:
      return 1;
    case CellType::Tetragonal:
    case CellType::Hexagonal:
      return 2;
    // Orthorhombic, monoclinic and triclinic cells have three independent lengths. The code covers
    // lengths alone, which is why cubic and rhombohedral can share 1 although their angles differ.
    default:
      return 3;
  }
}

void applyStandard(std::vector<RefinementRow>& rows, const std::optional<StandardData>& standard,
                   ReportSink& report) {
  if (!standard) return;
  std::vector<double> values;
  values.reserve(rows.size());
  for (const auto& r : rows) values.push_back(r.value);
  // The values travel without their rows and are put back by index, so their number and order must
  // not change here.
  correctWithStandard(values, *standard, report);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].value = values[i];
}

double thetaOf(DataType type, double value, double wavelength) {
  switch (type) {
    case DataType::D: {
      // Bragg's law with s = sin(theta); the arctangent of s / sqrt(1 - s * s) is the arcsine of
      // s. Wavelength 1.54 and d 1.54 give s = 0.5 and theta 30 degrees. A real angle needs d to
      // be at least half the wavelength.
      const double s = wavelength / 2 / value;
      return kDegreesPerRadian *
             std::atan(s / std::sqrt(1 - wavelength * wavelength / (4 * value * value)));
    }
    case DataType::TwoTheta:
      return value / 2;
    // Theta passes unchanged, and so would an energy, so a caller has to deal with energies before
    // coming here.
    default:
      return value;
  }
}

std::string_view inputLabel(DataType type) {
  switch (type) {
    case DataType::D:
      return "d /A";
    case DataType::TwoTheta:
      return "2 theta; degrees";
    case DataType::Theta:
      return "theta; degrees";
    default:
      return "";
  }
}

std::vector<Observation> observations(const std::vector<RefinementRow>& rows, DataType type,
                                      double wavelength) {
  std::vector<Observation> out;
  out.reserve(rows.size());
  for (const auto& r : rows)
    out.push_back({r.h, r.k, r.l, thetaOf(type, r.value, wavelength), r.weight});
  return out;
}

double volumeOf(const CellParameters& c) { return cellVolume(Cell{CellType::Triclinic, c}); }

// Works in both directions, since the reciprocal of a reciprocal cell is the direct one. A
// domain_error clears the result, while a failure flagged by reciprocalCell leaves the computed
// numbers in place; callers must look at `failed` before using them.
Conversion convertCell(const CellParameters& cell, ReportSink& report) {
  Conversion out;
  out.from.cell = cell;
  try {
    out.from.volume = volumeOf(cell);
    const ReciprocalResult r = reciprocalCell(Cell{CellType::Triclinic, cell}, out.from.volume);
    reportAngleFailures(r, report);
    out.result.cell = r.cell.parameters;
    out.result.volume = r.inverseVolume;
    out.failed = r.failed;
  } catch (const std::domain_error&) {
    out.result = {};
    out.failed = true;
  }
  return out;
}

Conversion startingCells(const CellParameters& cell, std::string_view heading, ReportSink& report) {
  const Conversion start = convertCell(cell, report);
  if (start.failed) return start;
  report.report(kSeparator);
  report.report(heading);
  reportCells(report, start.from, start.result);
  return start;
}

void reportCells(ReportSink& report, const CellAndVolume& direct, const CellAndVolume& reciprocal) {
  for (std::size_t i = 0; i < 6; ++i)
    report.report(cellColumn(direct.cell[i]) + "       " + cellColumn(reciprocal.cell[i]));
  report.report(cellColumn(direct.volume) + "       " + cellColumn(reciprocal.volume));
}

void reportSummary(ReportSink& report, CellType type, std::size_t points, std::string_view label,
                   std::string_view detectorLine) {
  report.report(kSeparator);
  report.report("Summary of work...");
  if (!detectorLine.empty()) report.report(detectorLine);
  report.report("Input data " + std::string(label));
  report.report("number of points " + text::plainNumber(static_cast<long>(points)));
  // The type's numeric value is the index, so the name table must keep the order of the enum.
  report.report("Constraints applied in refinement :" +
                std::string(kCellTypeNames[static_cast<std::size_t>(type)]));
}

// The first parameter of a tied group wins: for a cubic cell with a* 0.2 and b* 0.21, b* and c*
// both become 0.2. Indices 0 to 2 are the lengths, 3 to 5 the angles.
void applyCellTypeRules(CellType type, CellParameters& r) {
  switch (type) {
    case CellType::Cubic:
      r[1] = r[2] = r[0];
      r[3] = r[4] = r[5] = 90;
      break;
    case CellType::Tetragonal:
      r[1] = r[0];
      r[3] = r[4] = r[5] = 90;
      break;
    case CellType::Orthorhombic:
      r[3] = r[4] = r[5] = 90;
      break;
    case CellType::Rhombohedral:
      r[1] = r[2] = r[0];
      r[4] = r[5] = r[3];
      break;
    case CellType::Hexagonal:
      r[1] = r[0];
      r[3] = r[4] = 90;
      // These are reciprocal angles: a direct gamma of 120 degrees corresponds to 180 - 120 = 60.
      r[5] = 60;
      break;
    case CellType::Monoclinic:
      r[3] = r[5] = 90;
      break;
    case CellType::Triclinic:
      break;
  }
}

std::size_t smallestSum(const std::vector<double>& sums) {
  std::size_t best = 0;
  // The strict comparison keeps the earlier of equal sums: 3, 1, 1 gives index 1. An empty list
  // gives 0, which is then no valid index, so callers need at least one sum.
  for (std::size_t k = 1; k < sums.size(); ++k)
    if (sums[k] < sums[best]) best = k;
  return best;
}

void reportPositionsAndMerit(ReportSink& report, const RefinementParams& params,
                             const CellParameters& reciprocal, const CellParameters& direct,
                             double wavelength, double zero, const std::vector<Observation>& obs) {
  reportPositionTable(report, reciprocal, wavelength, zero, obs);
  report.report(
      meritLine(reciprocal, direct, params.cellType, params.lattice, wavelength, zero, obs));
  report.report(kSeparator);
}

RefinementOutcome refinedOutcome(const CellParameters& direct, double wavelength, double zero) {
  // `stop` stays empty, which is how the caller recognises a run that went through.
  RefinementOutcome out;
  out.cell = direct;
  out.wavelength = wavelength;
  out.zero = zero;
  return out;
}

}  // namespace difral::cell
