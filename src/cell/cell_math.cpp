/*
 * Computes the volume of a cell and its reciprocal cell, and reports the angles for which no
 * arccosine was found. The volume is an argument of reciprocalCell, so the caller needs it first,
 * usually from cellVolume. Failures in reciprocalCell do not throw: they are kept as flags in the
 * result, which reportAngleFailures can turn into lines later.
 */
#include "cell/cell_math.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "app/report_sink.h"
#include "app/ui.h"

namespace difral::cell {

double cellVolume(const Cell& cell) {
  const double ca = std::cos(cell.alpha() / kDegreesPerRadian),
               cb = std::cos(cell.beta() / kDegreesPerRadian),
               cg = std::cos(cell.gamma() / kDegreesPerRadian);
  // With three right angles the cosines vanish, root is 1 and the volume is a * b * c.
  const double root = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
  // The negated test also catches NaN, which `root < 0` would let through to the square root.
  if (!(root >= 0)) throw std::domain_error("The cell angles do not describe a cell.");
  return cell.a() * cell.b() * cell.c() * std::sqrt(root);
}

ReciprocalResult reciprocalCell(const Cell& cell, double volume) {
  ReciprocalResult r;
  r.cell.type = cell.type;
  // The first failure sticks: later calls return at once and leave their outputs at their initial
  // values.
  auto divide = [&r](double num, double den, double& out) {
    if (r.failed) return;
    out = num / den;
    if (den == 0 || !std::isfinite(out)) r.failed = true;
  };
  const double a = cell.a(), b = cell.b(), c = cell.c(), v = volume;
  const double sa = std::sin(cell.alpha() / kDegreesPerRadian),
               sb = std::sin(cell.beta() / kDegreesPerRadian),
               sg = std::sin(cell.gamma() / kDegreesPerRadian);
  const double ca = std::cos(cell.alpha() / kDegreesPerRadian),
               cb = std::cos(cell.beta() / kDegreesPerRadian),
               cg = std::cos(cell.gamma() / kDegreesPerRadian);
  auto& star = r.cell.parameters;
  divide(b * c * sa, v, star[0]);
  divide(a * c * sb, v, star[1]);
  divide(a * b * sg, v, star[2]);
  double cosines[3] = {0, 0, 0};
  divide(cb * cg - ca, sb * sg, cosines[0]);
  divide(ca * cg - cb, sa * sg, cosines[1]);
  divide(ca * cb - cg, sa * sb, cosines[2]);
  divide(1, v, r.inverseVolume);
  if (r.failed) return r;
  for (std::size_t i = 0; i < 3; ++i) {
    const AngleResult cosine = acosOf(cosines[i]);
    r.angleFailed[i] = cosine.failed;
    const double angle = cosine.radians * kDegreesPerRadian;
    // Adding 1 before the floor always moves up: 70.123456 gives 70.12346, and an exact 90 gives
    // 90.00001.
    star[3 + i] = std::floor(100000 * angle + 1) / 100000;
  }
  return r;
}

void reportAngleFailures(const ReciprocalResult& result, ReportSink& report) {
  for (bool failed : result.angleFailed) {
    if (!failed) continue;
    report.report(kSeparator);
    report.report(std::string(kAcosFailure) + "\r\n" + std::string(kSeparator));
  }
}

}  // namespace difral::cell
