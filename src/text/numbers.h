#pragma once
// Reading numbers out of text and turning numbers into their plain text.
#include <string>
#include <string_view>

namespace difral::text {

// The number at the start of a text. Blanks, tabs and line feeds anywhere are ignored; a sign,
// digits, one "." and an exponent (E or D, sign, digits) are taken up to the first other
// character. An empty or non-numeric start gives 0; only "." separates decimals ("1,5" is 1).
// Throws std::range_error when the number is too large for a double.
double leadingNumber(std::string_view text);

// The characters from 1-based column `column`, `width` long (fewer at the line's end), read as a
// leading-number value.
double fixedField(std::string_view line, std::size_t column, std::size_t width);

// A strict parse of a whole text as a number (blanks around it allowed), as an input box answer
// is converted: false when the text is not a number.
bool parseNumber(std::string_view text, double& value);

// Plain number text: no leading blank, no trailing zeros, no point for whole numbers; up to 15
// significant digits for a double and 7 for a single. Very large or small magnitudes use an
// exponent ("1E+20", "1.5E-07").
std::string plainNumber(double value);
std::string plainNumber(float value);
std::string plainNumber(int value);
std::string plainNumber(long value);

// A number written as a print item: a blank (or "-") for the sign, the plain text, a blank.
std::string printNumber(double value);
std::string printNumber(float value);

// The value rounded to 15 significant digits, as every written number is before formatting.
double roundTo15(double value);

}  // namespace difral::text
