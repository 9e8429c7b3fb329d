/*
 * Turns typed answers into numbers in two ways over one parser: answerAsNumber refuses a cancelled
 * box, unreadable text and non-finite values, and range checks follow it. The optional forms
 * return nothing on either failure. The ask forms go through askNumber, which throws NotANumber,
 * and then throw std::range_error when the value does not fit.
 */
#include "app/answers.h"

#include <cmath>
#include <limits>

#include "app/ui.h"
#include "text/numbers.h"

namespace difral {

namespace {

bool fitsSingle(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

// The limit is that of int although the results are long, so -2147483648 is refused.
bool fitsWhole(double rounded) {
  return std::fabs(rounded) <= static_cast<double>(std::numeric_limits<int>::max());
}

double askNumber(Ui& ui, std::string_view prompt, std::string_view defaultText) {
  const auto value = answerAsNumber(ui.inputBox(prompt, kProgramName, defaultText));
  if (!value) throw NotANumber();
  return *value;
}

}  // namespace

std::optional<double> answerAsNumber(const std::optional<std::string>& answer) {
  double value = 0;
  if (!answer || !text::parseNumber(*answer, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> answerAsSingle(const std::optional<std::string>& answer) {
  const auto value = answerAsNumber(answer);
  if (!value || !fitsSingle(*value)) return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<long> answerAsInteger(const std::optional<std::string>& answer) {
  const auto value = answerAsNumber(answer);
  if (!value) return std::nullopt;
  const double rounded = std::nearbyint(*value);
  // Checked after rounding: 2147483647.4 becomes 2147483647 and fits, while 2147483647.5 rounds up
  // and does not.
  if (!fitsWhole(rounded)) return std::nullopt;
  return static_cast<long>(rounded);
}

long roundWhole(double value) {
  const double rounded = std::nearbyint(value);
  if (!std::isfinite(rounded) || !fitsWhole(rounded))
    throw std::range_error("The number is too large.");
  return static_cast<long>(rounded);
}

long askWhole(Ui& ui, std::string_view prompt, std::string_view defaultText) {
  return roundWhole(askNumber(ui, prompt, defaultText));
}

float askSingle(Ui& ui, std::string_view prompt, std::string_view defaultText) {
  const double value = askNumber(ui, prompt, defaultText);
  if (!fitsSingle(value)) throw std::range_error("The number is too large.");
  return static_cast<float>(value);
}

}  // namespace difral
