/*
 * Turns header numbers into point counts, throwing where no usable count results.
 */
#include "pattern/range_count.h"

#include <cmath>
#include <stdexcept>

namespace difral {

long wholeCount(double count) {
  const double rounded = std::nearbyint(count);
  // NaN fails this comparison too, so the negated form rejects it with oversized counts.
  if (!(std::fabs(rounded) < 1e15)) throw std::runtime_error("Overflow");
  if (rounded < 1) throw std::runtime_error("Subscript out of range");
  return static_cast<long>(rounded);
}

long pointsInRange(double start, double step, double end) {
  if (step == 0) throw std::runtime_error("Division by zero");
  return wholeCount(std::nearbyint((end - start) / step) + 1);
}

}  // namespace difral
