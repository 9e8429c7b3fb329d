#pragma once
// Input-box answers read as numbers: one rule set for every window's commands. An answer is a
// number when the whole text reads as one finite number; a cancelled box is no number. The
// optional forms give nothing for an answer that is no number or does not fit (the graph's
// commands then end quietly); the ask forms throw (the workbench's commands end with it).
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace difral {

class Ui;

struct NotANumber : std::runtime_error {
  NotANumber() : std::runtime_error("The answer is not a number.") {}
};

// A finite number, or nothing.
std::optional<double> answerAsNumber(const std::optional<std::string>& answer);
// A single-precision number, or nothing when it does not fit.
std::optional<float> answerAsSingle(const std::optional<std::string>& answer);
// A whole number rounded to the nearest (halves to even), or nothing when it does not fit.
std::optional<long> answerAsInteger(const std::optional<std::string>& answer);

// A whole number rounded as the grids round h, k and l (halves to even); throws
// std::range_error when it does not fit.
long roundWhole(double value);

// Asks with the program's name as the title. Throws NotANumber for an answer that is no
// number (a cancelled box included), std::range_error for one that does not fit.
long askWhole(Ui& ui, std::string_view prompt, std::string_view defaultText);
float askSingle(Ui& ui, std::string_view prompt, std::string_view defaultText);

}  // namespace difral
