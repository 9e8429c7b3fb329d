#include "graph/angles.h"

#include <cmath>

#include "app/ui.h"

namespace difral {

std::optional<double> tryAsn(double x) {
  if (x > 0.9999 && x < 1.0001) return 1.570796326795;
  const double rest = 1.0 - x * x;
  if (!(rest > 0.0)) return std::nullopt;  // |x| >= 1: a root of a negative or a division by 0
  const double value = std::atan(x / std::sqrt(rest));
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

double asn(double x, Ui& ui) {
  if (auto value = tryAsn(x)) return *value;
  ui.report(kAsnFailure);
  return 0.0;
}

}  // namespace difral
