#include "cell/cell_math.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "app/ui.h"

namespace difral::cell {

double asnReported(double x, Ui& ui) {
  const AngleResult angle = asn(x);
  if (angle.failed) ui.report(kAsnFailure);
  return angle.radians;
}

double cellVolume(double a, double b, double c, double alpha, double beta, double gamma) {
  const double ca = std::cos(alpha / kR), cb = std::cos(beta / kR), cg = std::cos(gamma / kR);
  const double root = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
  if (!(root >= 0)) throw std::domain_error("The cell angles do not describe a cell.");
  return a * b * c * std::sqrt(root);
}

ReciprocalResult reciprocalCell(const Cell7& cell, Ui& ui) {
  ReciprocalResult r;
  auto divide = [&r](double num, double den, double& out) {
    if (r.failed) return;
    out = num / den;
    if (den == 0 || !std::isfinite(out)) r.failed = true;
  };
  const double a = cell[1], b = cell[2], c = cell[3], v = cell[7];
  const double sa = std::sin(cell[4] / kR), sb = std::sin(cell[5] / kR),
               sg = std::sin(cell[6] / kR);
  const double ca = std::cos(cell[4] / kR), cb = std::cos(cell[5] / kR),
               cg = std::cos(cell[6] / kR);
  divide(b * c * sa, v, r.cell[1]);
  divide(a * c * sb, v, r.cell[2]);
  divide(a * b * sg, v, r.cell[3]);
  double cosines[3] = {0, 0, 0};
  divide(cb * cg - ca, sb * sg, cosines[0]);
  divide(ca * cg - cb, sa * sg, cosines[1]);
  divide(ca * cb - cg, sa * sb, cosines[2]);
  divide(1, v, r.cell[7]);
  if (r.failed) return r;
  for (int i = 0; i < 3; ++i) {
    const AngleResult cosine = acosOf(cosines[i]);
    if (cosine.failed) {
      ui.report(kSeparator);
      ui.report(std::string(kAcosFailure) + "\r\n" + std::string(kSeparator));
    }
    const double angle = cosine.radians * kR;
    r.cell[4 + i] = std::floor(100000 * angle + 1) / 100000;
  }
  return r;
}

}  // namespace difral::cell
