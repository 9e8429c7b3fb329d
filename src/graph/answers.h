#pragma once
// Input-box answers as the graph window's commands read them: a cancelled box reads as empty
// text, and text that is not a number gives nothing, which ends the command.
#include <optional>
#include <string>

namespace difral {

// A single-precision number.
std::optional<float> answerAsSingle(const std::optional<std::string>& answer);
// A whole number, rounded to the nearest (halves to even).
std::optional<long> answerAsInteger(const std::optional<std::string>& answer);

}  // namespace difral
