/*
 * Turns the text of an answer into a number, giving nothing when it is missing, unparsable, not
 * finite or too large for the result type.
 */
#include "graph/answers.h"

#include <cmath>
#include <limits>

#include "text/numbers.h"

namespace difral {

std::optional<float> answerAsSingle(const std::optional<std::string>& answer) {
  double value = 0;
  if (!answer || !text::parseNumber(*answer, value) || !std::isfinite(value) ||
      std::fabs(value) > std::numeric_limits<float>::max())
    return std::nullopt;
  return static_cast<float>(value);
}

std::optional<long> answerAsInteger(const std::optional<std::string>& answer) {
  double value = 0;
  // The limit is below 2^31 - 1, so the rounded value fits even a 32-bit long.
  if (!answer || !text::parseNumber(*answer, value) || !std::isfinite(value) ||
      std::fabs(value) > 2e9)
    return std::nullopt;
  return static_cast<long>(std::nearbyint(value));
}

}  // namespace difral
