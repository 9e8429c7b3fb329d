// Fixed-column number fields and the free-format number reader of mirlix.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirlix {

// Fw.d: rounded to d decimals (halves away from zero), right-justified in w columns, with a
// "0" before the point only when it fits, and w asterisks when the value does not fit.
std::string formatF(float value, int width, int decimals);

// Iw: an integer right-justified in w columns, w asterisks when it does not fit.
std::string formatI(long long value, int width);

// The text cut or blank-padded to exactly `width` characters.
std::string fitText(std::string_view text, std::size_t width);

// Columns first..last (counted from 1) of a card, blank-padded when the card is shorter.
std::string columns(std::string_view card, std::size_t first, std::size_t last);

// Reads a number from a fixed field the way a Fw.d edit descriptor does: blanks are ignored,
// an all-blank field is 0, and a field without a decimal point takes `decimals` implied
// decimals. Nothing is returned when the field is not a number or does not fit a float.
std::optional<float> readFixedReal(std::string_view field, int decimals);
std::optional<int> readFixedInt(std::string_view field);

// Parses one free-format token ("5", "90.", ".71073", "-1.5e3", "2d0"); nothing for anything
// else, including values beyond the float range.
std::optional<float> parseNumber(std::string_view token);

// Splits a byte stream into lines; CR, CR LF and LF each end a line.
std::vector<std::string> splitLines(std::string_view data);

}  // namespace mirlix
