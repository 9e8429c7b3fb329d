/*
 * Refines the reciprocal cell, wavelength and zero error by repeatedly solving the linearised
 * equations for the misfit in Q. Each cycle builds a weighted matrix of derivatives at the current
 * parameters, lets the pseudo-inverse solver give the step, adds it and puts the cell back in line
 * with its type. The parameters and their sum of squares are stored after each step, and the best
 * stored cycle is converted to a direct cell and reported. A step may therefore make the fit worse
 * without spoiling the result.
 */
#include "cell/refine_newton.h"

#include <cmath>
#include <string>

#include "app/report_sink.h"
#include "app/ui.h"
#include "cell/cell_math.h"
#include "numeric/linear_solver.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

constexpr double kR = kDegreesPerRadian;

// p[0..5] a*, b*, c*, alpha*, beta*, gamma* (angles in degrees), p[6] lambda, p[7] zero (2 theta).
using NewtonVector = std::array<double, 8>;

double qOf(const NewtonVector& p, const Observation& o) {
  const double H = static_cast<double>(o.h), K = static_cast<double>(o.k),
               L = static_cast<double>(o.l);
  return H * H * p[0] * p[0] + K * K * p[1] * p[1] + L * L * p[2] * p[2] +
         2 * L * H * p[2] * p[0] * std::cos(p[4] / kR) +
         2 * L * K * p[2] * p[1] * std::cos(p[3] / kR) +
         2 * H * K * p[1] * p[0] * std::cos(p[5] / kR);
}

// The residual of one row with the weight taken as 1.
double residual(const NewtonVector& p, const Observation& o) {
  // Angles here are in degrees. The zero error belongs to 2 theta, so half of it is added to the
  // observed theta, and a positive value means that the real angle is larger than the measured
  // one.
  const double s = std::sin((o.theta + p[7] / 2) / kR);
  return qOf(p, o) - 4 * s * s / (p[6] * p[6]);
}

// Derivatives by p[0..7], the angles per degree.
std::array<double, 8> jacobian(const NewtonVector& p, const Observation& o) {
  const double H = static_cast<double>(o.h), K = static_cast<double>(o.k),
               L = static_cast<double>(o.l);
  const double c4 = std::cos(p[3] / kR), c5 = std::cos(p[4] / kR), c6 = std::cos(p[5] / kR);
  std::array<double, 8> j{};
  j[0] = 2 * H * (p[0] * H + c6 * p[1] * K + c5 * p[2] * L);
  j[1] = 2 * K * (p[1] * K + c4 * p[2] * L + c6 * p[0] * H);
  j[2] = 2 * L * (p[2] * L + c5 * p[0] * H + c4 * p[1] * K);
  // Dividing by kR turns the derivative per radian into one per degree, to match the unit in which
  // p holds the angles and receives their steps.
  j[3] = -2 * K * L * p[1] * p[2] * std::sin(p[3] / kR) / kR;
  j[4] = -2 * L * H * p[2] * p[0] * std::sin(p[4] / kR) / kR;
  j[5] = -2 * H * K * p[0] * p[1] * std::sin(p[5] / kR) / kR;
  const double f = residual(p, o);
  // Lambda and the zero error enter through the observed side of the residual, and their
  // derivatives are taken as forward differences with a step of 0.0001 in the parameter's own
  // unit.
  for (std::size_t i : {6u, 7u}) {
    NewtonVector q = p;
    q[i] += 0.0001;
    j[i] = (residual(q, o) - f) / 0.0001;
  }
  return j;
}

// The column of a refined parameter: a length the cell type ties to a* moves with it, and so do
// the rhombohedral angles with alpha*.
double column(const std::array<double, 8>& j, std::size_t index, CellType type) {
  const bool threeLengths = type == CellType::Cubic || type == CellType::Rhombohedral;
  const bool twoLengths = type == CellType::Tetragonal || type == CellType::Hexagonal;
  if (index == 0 && threeLengths) return j[0] + j[1] + j[2];
  if (index == 0 && twoLengths) return j[0] + j[1];
  if (index == 3 && type == CellType::Rhombohedral) return j[3] + j[4] + j[5];
  return j[index];
}

// The type rules work on six cell parameters, so these are copied out and back; lambda and the
// zero error pass through unchanged.
void applyRules(CellType type, NewtonVector& p) {
  CellParameters r;
  for (std::size_t i = 0; i < 6; ++i) r[i] = p[i];
  applyCellTypeRules(type, r);
  for (std::size_t i = 0; i < 6; ++i) p[i] = r[i];
}

RefinementOutcome run(const RefinementParams& params, ReportSink& report) {
  if (badCellField(params.cell)) return {std::string(kBadStartCell)};
  const double lambda = params.wavelength;
  if (lambda < 0 || lambda > 5) return {std::string(kWrongWavelength)};
  if (params.cycles < 1) return {std::string(kBadSteps)};
  if (params.rows.size() < 5) return {std::string(kNotEnoughData)};
  if (params.rowsRead) params.rowsRead();
  if (params.dataType == DataType::Energy) return {std::string(kEnergyRefused)};

  std::vector<RefinementRow> rows = params.rows;
  applyStandard(rows, params.standard, report);

  report.report(kSeparator);
  const Conversion start =
      startingCells(params.cell, "Direct and reciprocal values of the parameters:", report);
  if (start.failed) return {std::string(kReciprocalFailed)};

  std::vector<std::size_t> refined;
  for (std::size_t k = 0; k < 8; ++k)
    if (params.refine[k]) refined.push_back(k);
  // The run stops here with nothing flagged, so the matrix below has at least one column.
  if (refined.empty()) return {std::string(kNothingToDo)};

  NewtonVector p{};
  for (std::size_t i = 0; i < 6; ++i) p[i] = start.result.cell[i];
  p[6] = lambda;
  p[7] = 0;
  const std::vector<Observation> obs = observations(rows, params.dataType, lambda);
  const std::size_t n = obs.size(), m = refined.size();

  std::vector<double> sums;
  std::vector<NewtonVector> history;
  for (long cycle = 1; cycle <= params.cycles; ++cycle) {
    std::vector<double> a(m * n), r(n);
    for (std::size_t k = 0; k < n; ++k) {
      const double w = obs[k].weight;
      const std::array<double, 8> j = jacobian(p, obs[k]);
      // The step should cancel the residual, hence the minus sign. Row and right-hand side are
      // both multiplied by the weight, so it enters the sum of squares squared, and a weight of 2
      // counts four times.
      r[k] = -w * residual(p, obs[k]);
      // The matrix is stored column by column: with n = 10 rows, the value of row 3 (from 0) for
      // the second refined parameter is at 1 * 10 + 3 = 13.
      for (std::size_t c = 0; c < m; ++c) a[c * n + k] = w * column(j, refined[c], params.cellType);
    }
    const LeastSquaresResult x =
        pseudoInverse(static_cast<int>(n), static_cast<int>(m), a, r, 1e-12);
    for (std::size_t c = 0; c < m; ++c) p[refined[c]] += x.x[c];
    // The rules must follow the step, because it moved only the refined entries and the tied ones
    // have to catch up before the sum is taken.
    applyRules(params.cellType, p);
    // The sum belongs to the parameters after the step. The starting values are not stored, so
    // they cannot be chosen as the result.
    double sum = 0;
    for (const auto& o : obs) {
      const double f = o.weight * residual(p, o);
      sum += f * f;
    }
    report.report("sq. dev. at cycle " + text::plainNumber(cycle) + "  " + text::plainNumber(sum));
    sums.push_back(sum);
    history.push_back(p);
    // The step has already been added and stored by now; a failure in the solver is reported and
    // the next cycle goes on from there.
    if (x.failed) report.report("Unexpected error in PseudoInverse routine; still trying...");
  }
  report.report(kSeparator);
  // Both lists grow together, so an index into the sums also picks the parameters. At least one
  // cycle has run, since smaller counts were refused above.
  p = history[smallestSum(sums)];

  CellParameters best{};
  for (std::size_t i = 0; i < 6; ++i) best[i] = p[i];
  // The conversion starts from the reciprocal cell, so here from is the reciprocal side and result
  // the direct one, the reverse of the starting conversion.
  const Conversion direct = convertCell(best, report);
  const CellAndVolume& rec = direct.from;
  report.report(kSeparator);
  report.report("Results with minimum  sq. deviation:");
  if (direct.failed) report.report(kCellFailed);
  reportCells(report, direct.result, rec);
  report.report("lambda = " + text::plainNumber(p[6]));
  report.report("zero error (2theta real - 2theta measured) = " +
                text::formatPattern(p[7], "##0.0000"));
  reportPositionsAndMerit(report, params, rec.cell, direct.result.cell, p[6], p[7], obs);
  return refinedOutcome(direct.result.cell, p[6], p[7]);
}

}  // namespace

// An exception ends the run with a message in place of a cell; lines already reported are not
// taken back.
RefinementOutcome newtonRefinement(const RefinementParams& params, ReportSink& report) {
  try {
    return run(params, report);
  } catch (const std::exception&) {
    return {std::string("Unexpected error in mnuLeastSquares routine.")};
  }
}

}  // namespace difral::cell
