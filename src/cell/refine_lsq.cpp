/*
 * Refines a cell by minimising the weighted differences between observed and calculated theta,
 * starting from the direct cell but moving the reciprocal one. The command function checks its
 * input, fills the indexed parameter vector and hands it to the refinement loop, which forms
 * normal equations from the row model, inverts them in packed form and adds the steps. The inverse
 * left by the last pass also gives the standard deviations. The fit is then turned into a direct
 * cell with its own deviations and reported. Values, flags and deviations share one numbering, so
 * their indices must stay aligned.
 */
#include "cell/refine_lsq.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "app/report_sink.h"
#include "app/ui.h"
#include "cell/cell_math.h"
#include "numeric/angles.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

// Packed position (0-based) of element (k, l) of an m x m upper triangle, 1-based k and l.
std::size_t packed(int k, int l, int m) {
  // Swapping sends (k, l) and (l, k) to the same stored element, so callers may ask for either
  // half of the matrix. For m = 3 the rows start at 0, 3 and 5, and (2, 3) gives 1 * 4 / 2 + 3 - 1
  // = 4.
  if (k > l) std::swap(k, l);
  return static_cast<std::size_t>((k - 1) * (2 * m - k) / 2 + l - 1);
}

// Carries a non-finite number out of the nested loops of refineReciprocal in one jump; the handler
// there reports it and goes on with the parameters reached so far.
struct ArithmeticFailure : std::runtime_error {
  ArithmeticFailure() : std::runtime_error("arithmetic failure") {}
};

void requireFinite(double v) {
  if (!std::isfinite(v)) throw ArithmeticFailure();
}

// The ACOS of the program, with its failure lines.
double acosReported(double x, ReportSink& report) {
  const AngleResult a = acosOf(x);
  if (a.failed) {
    report.report(kSeparator);
    report.report(std::string(kAcosFailure) + "\r\n" + std::string(kSeparator));
  }
  // A failed arc cosine is reported but does not stop the run: the radians that acosOf gave are
  // used either way.
  return a.radians;
}

// Derivatives of theta by p1..p8 and the calculated theta of one observation.
struct RowModel {
  std::array<double, 9> d{};
  double theta = 0;
};

// Models theta as p[1] + asin(p[2] * sqrt(Q)), p[2] being half the wavelength. The derivatives
// follow from the chain rule: v is the factor common to the six cell parameters, and what
// multiplies it is half of dQ/dp.
RowModel rowModel(const ReciprocalVector& p, const Observation& o) {
  const double H = static_cast<double>(o.h), K = static_cast<double>(o.k),
               L = static_cast<double>(o.l);
  const double c6 = std::cos(p[6]), c7 = std::cos(p[7]), c8 = std::cos(p[8]);
  const double Q =
      (p[3] * H) * (p[3] * H) + (p[4] * K) * (p[4] * K) + (p[5] * L) * (p[5] * L) +
      2 * (H * K * p[3] * p[4] * c8 + K * L * p[4] * p[5] * c6 + L * H * p[5] * p[3] * c7);
  const double d = 1 / std::sqrt(Q);
  // The fabs keeps the root real when p[2] * sqrt(Q) passes 1, that is when the reflection is out
  // of reach at this wavelength; theta then stays finite but is no real Bragg angle.
  const double cosTheta = std::sqrt(std::fabs(1 - p[2] * p[2] * Q));
  const double v = p[2] * d / cosTheta;
  RowModel m;
  m.d[1] = 1;
  m.d[2] = 1 / (d * cosTheta);
  m.d[3] = v * H * (H * p[3] + K * p[4] * c8 + L * p[5] * c7);
  m.d[4] = v * K * (K * p[4] + L * p[5] * c6 + H * p[3] * c8);
  m.d[5] = v * L * (L * p[5] + H * p[3] * c7 + K * p[4] * c6);
  m.d[6] = -v * K * L * p[4] * p[5] * std::sin(p[6]);
  m.d[7] = -v * L * H * p[5] * p[3] * std::sin(p[7]);
  m.d[8] = -v * H * K * p[3] * p[4] * std::sin(p[8]);
  const double s = p[2] / d;
  // This is asin(s) written as an arc tangent: s = 0.5 gives 0.5 / sqrt(0.75) = 0.577, whose arc
  // tangent is 0.5236 rad, or 30 degrees.
  m.theta = p[1] + std::atan(s / std::sqrt(std::fabs(1 - s * s)));
  return m;
}

// The derivative of a refined parameter: the tied ones move with it.
double column(const RowModel& m, int index, int code, bool tiedAngles) {
  if (index == 3 && code == 1) return m.d[3] + m.d[4] + m.d[5];
  if (index == 3 && code == 2) return m.d[3] + m.d[4];
  if (index == 6 && tiedAngles) return m.d[6] + m.d[7] + m.d[8];
  return m.d[static_cast<std::size_t>(index)];
}

void putBack(ReciprocalVector& p, const std::vector<int>& refined, const std::vector<double>& x,
             int code, bool tiedAngles) {
  // The refined values go in before the ties are copied, so the tied entries take the new a* and
  // alpha*. The copies run even when a* or alpha* is not refined, which keeps the tied entries
  // equal to it.
  for (std::size_t k = 0; k < refined.size(); ++k) p[static_cast<std::size_t>(refined[k])] = x[k];
  if (code == 1 || code == 2) p[4] = p[3];
  if (code == 1) p[5] = p[3];
  if (tiedAngles) p[7] = p[8] = p[6];
}

std::string resultLine(double value, double deviation, double reciprocalPlus) {
  return text::formatRight(value, "##0.00000", 9) + "(" +
         text::formatRight(deviation, "0.00000", 7) + ")       " +
         text::formatRight(reciprocalPlus, "##0.00000  ", 11);
}

}  // namespace

// Works in place in three passes without a scratch matrix. The packed {4, 2, 5} becomes the factor
// {2, 1, 2}, then its inverse {0.5, -0.25, 0.5}, and last the result {0.3125, -0.125, 0.25}.
int invertPacked(std::vector<double>& a, int m) {
  if (m < 1) return 1;
  if (m == 1) {
    a[0] = 1 / a[0];
    return 0;
  }
  auto at = [&a, m](int i, int j) -> double& { return a[packed(i, j, m)]; };
  // Cholesky factor U (A = U^T U) in place, row by row.
  for (int i = 1; i <= m; ++i)
    for (int j = i; j <= m; ++j) {
      // Rows above i already hold U while the rest still hold A. Since j starts at i, the diagonal
      // root is ready before the other elements of the row are divided by it.
      double t = at(i, j);
      for (int r = 1; r < i; ++r) t -= at(r, i) * at(r, j);
      if (j > i) {
        at(i, j) = t / at(i, i);
      } else {
        // Written as a negation so that a NaN pivot stops here too. With m = 3 a bad second pivot
        // returns 4, and the matrix is left partly factored.
        if (!(t > 0)) return static_cast<int>(packed(i, j, m)) + 1;
        at(i, i) = std::sqrt(t);
      }
    }
  // U^-1 in place, column by column.
  for (int j = 1; j <= m; ++j) {
    at(j, j) = 1 / at(j, j);
    for (int i = 1; i < j; ++i) {
      double s = 0;
      // Columns before j are already inverted, while at(k, j) for k >= i still holds U because i
      // runs upwards. Another order of i would mix inverted and original elements.
      for (int k = i; k < j; ++k) s += at(i, k) * at(k, j);
      at(i, j) = -at(j, j) * s;
    }
  }
  // (U^-1)(U^-1)^T, row by row.
  for (int i = 1; i <= m; ++i)
    for (int j = i; j <= m; ++j) {
      double s = 0;
      // U^-1 is zero below its diagonal, so the sum can start at the larger index j. The elements
      // it reads have not been overwritten yet, which is what lets the product replace its own
      // factors.
      for (int r = j; r <= m; ++r) s += at(i, r) * at(j, r);
      at(i, j) = s;
    }
  return 0;
}

ReciprocalFit refineReciprocal(int code, bool tiedAngles, long cycles, ReciprocalVector p,
                               std::array<int, 9> f, const std::vector<Observation>& obs,
                               ReportSink& report) {
  if (code != 1 && code != 2) code = 3;
  // A tied length refines through a*, only when a length it ties was flagged.
  if ((code == 1 && (f[3] || f[4] || f[5])) || (code == 2 && (f[3] || f[4]))) {
    f[4] = 0;
    f[3] = 1;
  }
  if (tiedAngles && (f[6] || f[7] || f[8])) {
    // Only alpha* keeps a column in the equations: putBack overwrites beta* and gamma* with it, so
    // steps worked out for those two would be lost.
    f[6] = 1;
    f[7] = f[8] = 0;
  }
  std::vector<double> thetaObs;
  thetaObs.reserve(obs.size());
  for (const auto& o : obs) thetaObs.push_back(o.theta / kDegreesPerRadian);
  // Inside the routine angles are in radians and p[2] is half the wavelength, so that sin(theta)
  // is simply p[2] / d.
  p[1] /= kDegreesPerRadian;
  p[2] /= 2;
  for (std::size_t i : {6u, 7u, 8u}) p[i] /= kDegreesPerRadian;

  ReciprocalFit fit;
  {
    // Direct to reciprocal.
    const double a = p[3], b = p[4], c = p[5];
    const double ca = std::cos(p[6]), cb = std::cos(p[7]), cg = std::cos(p[8]);
    const double sa = std::sin(p[6]), sb = std::sin(p[7]), sg = std::sin(p[8]);
    // The cell volume divided by a * b * c. With gamma = 120 degrees and the other angles 90 it is
    // sqrt(1 - 0.25) = 0.866, so a = 5 gives a* = 1 / (5 * 0.866) = 0.2309.
    const double root = std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
    const double cosA = -(ca - cb * cg) / (sb * sg), cosB = -(cb - ca * cg) / (sa * sg),
                 cosG = -(cg - ca * cb) / (sa * sb);
    p[3] = sa / (a * root);
    p[4] = sb / (b * root);
    p[5] = sg / (c * root);
    p[6] = acosReported(cosA, report);
    p[7] = acosReported(cosB, report);
    p[8] = acosReported(cosG, report);
  }

  // Row k of the matrix belongs to refined[k]. The ascending order lets the deviation loop at the
  // end find the same k by counting flags.
  std::vector<int> refined;
  for (int i = 1; i <= 8; ++i)
    if (f[static_cast<std::size_t>(i)]) refined.push_back(i);
  const int m = static_cast<int>(refined.size());
  if (m == 8) report.report("So, you want to refine all parameters in the same time ?!");
  std::vector<double> x;
  for (int i : refined) x.push_back(p[static_cast<std::size_t>(i)]);

  const auto mm = static_cast<std::size_t>(m);
  std::vector<double> normal(mm * (mm + 1) / 2);
  try {
    // The count drops before it is tested, so cycles = 3 makes three passes but two steps: the
    // last pass rebuilds and inverts the matrix at the final parameters, for the deviations, and
    // leaves before stepping. With cycles = 1 the parameters stay where they started.
    for (long c = cycles;;) {
      --c;
      putBack(p, refined, x, code, tiedAngles);
      std::vector<double> rhs(mm, 0.0);
      std::fill(normal.begin(), normal.end(), 0.0);
      std::vector<double> j(mm);
      for (std::size_t i = 0; i < obs.size(); ++i) {
        const RowModel row = rowModel(p, obs[i]);
        requireFinite(row.theta);
        for (std::size_t k = 0; k < mm; ++k) {
          j[k] = column(row, refined[k], code, tiedAngles);
          requireFinite(j[k]);
        }
        const double w = obs[i].weight;
        for (std::size_t k = 0; k < mm; ++k) {
          // The weight enters once, so the sum being minimised is weight times squared difference.
          // The matrix is symmetric, hence l starts at k.
          rhs[k] += (thetaObs[i] - row.theta) * j[k] * w;
          for (std::size_t l = k; l < mm; ++l)
            normal[packed(static_cast<int>(k) + 1, static_cast<int>(l) + 1, m)] += j[k] * j[l] * w;
        }
      }
      // With nothing refined the inversion returns 1, so this line appears in each pass while the
      // loops over mm do nothing.
      if (invertPacked(normal, m) != 0) report.report("Error flag in matrix inversion...");
      if (c < 1) break;
      for (std::size_t k = 0; k < mm; ++k) {
        double step = 0;
        for (std::size_t l = 0; l < mm; ++l)
          step += normal[packed(static_cast<int>(k) + 1, static_cast<int>(l) + 1, m)] * rhs[l];
        x[k] += step;
        requireFinite(x[k]);
      }
    }
  } catch (const ArithmeticFailure&) {
    report.report("Unexpected error in least squares routine...");
  }
  putBack(p, refined, x, code, tiedAngles);
  fit.p = p;
  fit.flags = f;

  // Residual variance of the weighted fit, over the rows that take part in it.
  double sum = 0;
  long used = 0;
  bool failed = false;
  for (std::size_t i = 0; i < obs.size(); ++i) {
    const double t = rowModel(p, obs[i]).theta - thetaObs[i];
    if (obs[i].weight > 0) ++used;
    sum += obs[i].weight * t * t;
  }
  // The variance needs more weighted rows than refined parameters: 10 rows and 3 parameters divide
  // by 7, while equal numbers would divide by zero. Rows of weight 0 are not counted, as they add
  // nothing to the sum.
  if (used <= m || !std::isfinite(sum)) failed = true;
  if (!failed) {
    const double variance = sum / static_cast<double>(used - m);
    std::size_t k = 0;
    for (std::size_t i = 1; i <= 8; ++i) {
      if (!f[i]) continue;
      // The variance of a parameter is its diagonal element of the inverse matrix times the
      // residual variance.
      const double e =
          std::sqrt(normal[packed(static_cast<int>(k) + 1, static_cast<int>(k) + 1, m)] * variance);
      ++k;
      if (!std::isfinite(e)) {
        failed = true;
        break;
      }
      fit.esd[i] = e;
    }
  }
  if (failed) {
    report.report("Error in least squares general routine...");
    return fit;
  }
  if (code == 1 || code == 2) fit.esd[4] = fit.esd[3];
  if (code == 1) fit.esd[5] = fit.esd[3];
  if (tiedAngles) fit.esd[7] = fit.esd[8] = fit.esd[6];
  return fit;
}

std::optional<std::string> directCellOf(const ReciprocalFit& fit, CellType type, ReportSink& report,
                                        RefinedCell& out) {
  for (std::size_t i = 0; i < 6; ++i) {
    const double scale = i >= 3 ? kDegreesPerRadian : 1;
    out.reciprocal[i] = fit.p[i + 3] * scale;
    // A parameter that was not refined gets deviation 0. So does one whose flag was cleared by a
    // tie, until the switch below copies the deviation of its partner.
    out.reciprocalDeviation[i] = fit.flags[i + 3] ? fit.esd[i + 3] * scale : 0;
  }
  CellParameters& r = out.reciprocal;
  CellParameters& e = out.reciprocalDeviation;
  applyCellTypeRules(type, r);
  switch (type) {
    case CellType::Cubic:
      e[1] = e[2] = e[0];
      e[3] = e[4] = e[5] = 0;
      break;
    case CellType::Tetragonal:
      e[1] = e[0];
      e[3] = e[4] = e[5] = 0;
      break;
    case CellType::Orthorhombic:
      e[3] = e[4] = e[5] = 0;
      break;
    case CellType::Rhombohedral:
      e[1] = e[2] = e[0];
      e[4] = e[5] = e[3];
      break;
    case CellType::Hexagonal:
      e[1] = e[0];
      e[3] = e[4] = e[5] = 0;
      break;
    case CellType::Monoclinic:
      e[3] = e[5] = 0;
      break;
    case CellType::Triclinic:
      break;
  }
  report.report(kSeparator);
  const Conversion direct = convertCell(r, report);
  if (direct.failed) return std::string(kCellFailed);
  out.direct = direct.result;
  for (double v : out.direct.cell)
    if (v < 0) return std::string(kNegativeCell);
  CellParameters plus{};
  // The deviations are carried over numerically: the cell is converted again with all six
  // parameters raised by their deviations, and the differences are taken. A cubic a* of 0.2 with
  // deviation 0.0002 gives 5 and 4.995, so about 0.005 for a.
  for (std::size_t i = 0; i < 6; ++i) plus[i] = r[i] + e[i];
  report.report(kSeparator);
  const Conversion shifted = convertCell(plus, report);
  // A failed second conversion costs only the deviations, which become 0; the direct cell found
  // above still stands.
  if (shifted.failed) report.report(kCellFailed);
  for (std::size_t i = 0; i < 6; ++i)
    out.directDeviation[i] =
        shifted.failed ? 0 : std::fabs(out.direct.cell[i] - shifted.result.cell[i]);
  return std::nullopt;
}

void reportResults(ReportSink& report, const RefinedCell& cell) {
  report.report("Results :");
  for (std::size_t i = 0; i < 6; ++i)
    report.report(resultLine(cell.direct.cell[i], cell.directDeviation[i],
                             cell.reciprocal[i] + cell.reciprocalDeviation[i]));
  report.report("cell volume : " + text::formatRight(cell.direct.volume, "##0.00000  ", 11));
}

RefinementOutcome leastSquaresRefinement(const RefinementParams& params, ReportSink& report) {
  if (badCellField(params.cell)) return {std::string(kBadStartCell)};
  const double lambda = params.wavelength;
  if (lambda < 0 || lambda > 5) return {std::string(kWrongWavelength)};
  if (params.cycles < 1 || params.cycles > 1000) return {std::string(kBadSteps)};
  if (params.rows.size() < 5) return {std::string(kNotEnoughData)};
  // Called once the cell, wavelength, cycles and number of rows have passed their checks, but
  // before energy data are refused.
  if (params.rowsRead) params.rowsRead();
  if (params.dataType == DataType::Energy) return {std::string(kEnergyRefused)};

  std::vector<RefinementRow> rows = params.rows;
  applyStandard(rows, params.standard, report);

  const Conversion start = startingCells(
      params.cell, "Starting values: direct and reciprocal values of the parameters:", report);
  if (start.failed) return {std::string(kReciprocalFailed)};

  ReciprocalVector p{};
  p[1] = 0;
  p[2] = lambda;
  for (std::size_t i = 0; i < 6; ++i) p[i + 3] = params.cell[i];
  std::array<int, 9> flags{};
  // The two numberings differ: params.refine has lambda at 6 and the zero error at 7, while the
  // fit has the zero shift at 1 and half the wavelength at 2.
  flags[1] = params.refine[7];
  flags[2] = params.refine[6];
  for (std::size_t i = 0; i < 6; ++i) flags[i + 3] = params.refine[i];
  bool any = false;
  for (int fl : flags) any = any || fl;
  // This is a remark, not a stop: the run goes on and reports on the starting cell.
  if (!any) report.report(kNothingToDo);

  const std::vector<Observation> obs = observations(rows, params.dataType, lambda);
  reportSummary(report, params.cellType, obs.size(), inputLabel(params.dataType));

  const ReciprocalFit fit =
      refineReciprocal(constraintCode(params.cellType), params.cellType == CellType::Rhombohedral,
                       params.cycles, p, flags, obs, report);
  // p[1] is added to the calculated theta, so the correction to a measured angle has the opposite
  // sign, doubled for 2 theta. A shift of 0.0005 rad gives -0.0573 degrees.
  const double zero = -2 * kDegreesPerRadian * fit.p[1];
  const double zeroDeviation = fit.flags[1] ? 2 * kDegreesPerRadian * fit.esd[1] : 0;
  const double refinedLambda = 2 * fit.p[2];
  const double lambdaDeviation = fit.flags[2] ? 2 * fit.esd[2] : 0;

  RefinedCell cell;
  if (auto stop = directCellOf(fit, params.cellType, report, cell)) return {std::move(stop)};
  reportResults(report, cell);
  report.report("lambda = " + text::formatRight(refinedLambda, "##0.00000", 9) + "(" +
                text::formatRight(lambdaDeviation, "0.00000", 7) + ")");
  report.report(
      "zero error (2theta real - 2theta measured) = " + text::formatPattern(zero, "##0.0000") +
      "(" + text::formatRight(zeroDeviation, "0.0000", 6) + ")");
  reportPositionsAndMerit(report, params, cell.reciprocal, cell.direct.cell, refinedLambda, zero,
                          obs);
  return refinedOutcome(cell.direct.cell, refinedLambda, zero);
}

}  // namespace difral::cell
