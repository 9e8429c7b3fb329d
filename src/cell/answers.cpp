/*
 * Asks for numbers through input boxes and narrows them to a whole or single-precision value. Both
 * askers go through askNumber, which throws NotANumber for a cancelled, unreadable or non-finite
 * answer; a number out of range throws std::range_error afterwards.
 */
#include "cell/answers.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/ui.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

double askNumber(Ui& ui, std::string_view prompt, std::string_view defaultText) {
  const auto answer = ui.inputBox(prompt, kProgramName, defaultText);
  double value = 0;
  if (!answer || !text::parseNumber(*answer, value) || !std::isfinite(value)) throw NotANumber();
  return value;
}

}  // namespace

long roundWhole(double value) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(value);
  if (!std::isfinite(r) || std::fabs(r) > static_cast<double>(std::numeric_limits<int>::max()))
    throw std::range_error("The number is too large.");
  return static_cast<long>(r);
}

long askWhole(Ui& ui, std::string_view prompt, std::string_view defaultText) {
  return roundWhole(askNumber(ui, prompt, defaultText));
}

float askSingle(Ui& ui, std::string_view prompt, std::string_view defaultText) {
  const double v = askNumber(ui, prompt, defaultText);
  // Checked before the cast, because converting an out-of-range double to float is undefined.
  if (std::fabs(v) > std::numeric_limits<float>::max())
    throw std::range_error("The number is too large.");
  return static_cast<float>(v);
}

}  // namespace difral::cell
