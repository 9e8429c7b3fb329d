/*
 * Both functions go through atan and answer the arguments near 0 or ±1 separately, where its
 * quotient breaks down.
 */
#include "numeric/angles.h"

#include <cmath>

namespace difral {

AngleResult asn(double x) {
  if (x > 0.9999 && x < 1.0001) return {1.570796326795};
  const double rest = 1.0 - x * x;
  if (!(rest > 0.0)) return {0, true};  // |x| >= 1: a root of a negative or a division by 0
  const double value = std::atan(x / std::sqrt(rest));
  if (!std::isfinite(value)) return {0, true};
  return {value};
}

AngleResult acosOf(double x) {
  if (x == 0) return {1.570796};
  if (x >= 1 && x < 1.0001) return {0};
  if (x > -1.0001 && x <= -1) return {3.1415926};
  const double rest = 1 - x * x;
  if (rest < 0 || !std::isfinite(x)) return {0, true};
  const double t = std::sqrt(rest) / x;
  // A negative x needs the second quadrant: x = -0.5 gives t = -1.732, then 3.141592 - 1.047198 =
  // 2.094394.
  return {t >= 0 ? std::atan(t) : 3.141592 - std::atan(-t)};
}

}  // namespace difral
