#pragma once
// Input-box answers read as numbers, as the workbench commands read them: an answer that is not
// a number (a cancelled box included) is an error that ends the command.
#include <stdexcept>
#include <string_view>

namespace difral {
class Ui;
}

namespace difral::cell {

struct NotANumber : std::runtime_error {
  NotANumber() : std::runtime_error("The answer is not a number.") {}
};

// The answer rounded to a whole number (halves to even).
long askWhole(Ui& ui, std::string_view prompt, std::string_view defaultText);
// The answer in single precision.
float askSingle(Ui& ui, std::string_view prompt, std::string_view defaultText);

// A whole number rounded as the grids round h, k and l (halves to even); throws
// std::range_error when it does not fit.
long roundWhole(double value);

}  // namespace difral::cell
