/*
 * Builds the text of ito.inp in memory from the dialog's fields and the run; writing it to disk is
 * left to the caller. The checks come first, then the control line is assembled from left to
 * right, followed by the limits and the observed values. Position carries the meaning in the two
 * fixed-width lines, so each piece must keep its exact width. A check that fails throws Refusal
 * before a file text exists.
 */
#include "indexing/ito.h"

#include <cmath>

#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::indexing {

namespace {

// The value in its pattern, right-aligned in `width`; a value that needs more room would move
// every later column, so it is refused.
std::string fixedField(double value, std::string_view pattern, std::size_t width,
                       std::string_view caption) {
  std::string text = text::formatPattern(value, pattern);
  // For example, "100.00" has six characters and is refused for a field of five, while "4.50" gets
  // one blank in front.
  if (text.size() > width)
    throw Refusal("The value of \"" + std::string(caption) + "\" (" + text +
                  ") does not fit its field of " + text::plainNumber(static_cast<long>(width)) +
                  " characters in ito.inp.");
  return text::rightAlign(text, width);
}

// Rounds the value to single precision before formatting, so the digits printed are those of the
// nearest float.
std::string singleField(double value, std::string_view pattern, std::size_t width,
                        std::string_view caption) {
  return fixedField(static_cast<double>(static_cast<float>(value)), pattern, width, caption);
}

}  // namespace

InputFile makeItoFile(const ItoParams& p, const RunData& run,
                      std::optional<std::string_view> folder) {
  const char kind = dataKind(run.peaks);
  if (kind == 't')
    throw Refusal(
        "The data are as THETA. ITO does not accept theta values as input. Go in the DifralCell "
        "routine and convert them to d or 2theta. Use Data/Change data To: command.");
  if (kind == 'E' || kind == 'e')
    throw Refusal(
        "The data are as ENERGY. ITO does not accept energy values as input. Go in the DifralCell "
        "routine and convert them to d or 2theta. Use Data/Change data To: command.");
  const long available = availableLines(run, folder);
  const long n = linesToSend(p.linesSent, available);
  // The minimum applies to the lines sent, not to those in the grid: with 40 lines available and
  // 15 typed, the file is refused.
  if (n < kItoMinimumLines) throw Refusal("You will need at least 20 lines for ITO....");

  // Rounded before the range test, so 9.4 passes as 9. A field without a leading number reads as 0
  // and is refused.
  const double solutions = std::nearbyint(fieldValue(p.solutions));
  if (solutions < 1 || solutions > 9)
    throw Refusal(
        "The number of solutions to print must lie between 1 and 9 (one column in ito.inp).");
  // The widths add up to 78: 4 up to the number of solutions, 6 for the symmetry flags, 5 and 5
  // for the ranges, 10 for the wavelength, 3 up to the zero-error flag, 17 up to the test-output
  // flag, 10 and 10 for weight and density, and 8 for the tolerance.
  std::string control = " 1 " + text::plainNumber(solutions);
  for (bool checked : p.symmetry) control += checked ? "+1" : "-1";
  control += fixedField(fieldValue(p.range2d), "##.00", 5, "2dimensional range search");
  control += fixedField(fieldValue(p.range3d), "##.00", 5, "3 dimensional range search");
  control += singleField(run.wavelength, "###0.00000", 10, "wavelength");
  control += std::string("  ") + (p.zeroError ? '1' : '0') + std::string(16, ' ') +
             (p.testOutput ? '1' : '0');
  for (auto [text, caption] :
       {std::pair{&p.molWeight, "Mol. weight"}, std::pair{&p.density, "Measured density"}}) {
    const double value = fieldValue(*text);
    // A value of 0 or less goes out as ten blanks, which keeps the tolerance in columns 71 to 78.
    control += value > 0 ? singleField(value, "####.00000", 10, caption) : std::string(10, ' ');
  }
  control += fixedField(fieldValue(p.tolerance), "###.0000", 8, "Tolerance on obs/calc. lines");

  // Three fields of ten characters, the first of them a constant.
  const std::string limits =
      "    0.0000" + fixedField(fieldValue(p.minFOM), "########.0", 10, "Minim F of M to print") +
      fixedField(fieldValue(p.minIndexed), "#########.", 10, "Minim nr. of indexed lines");

  std::vector<std::string> lines{firstLineText(run.title), control, limits};
  // linesToSend never returns more than the number of values, so the index stays inside the
  // vector.
  for (long i = 0; i < n; ++i)
    lines.push_back(text::formatPattern(run.peaks.values[static_cast<std::size_t>(i)], "##0.0000"));
  lines.push_back("0.0");
  lines.push_back("END");
  return {asciiFileText(lines), n};
}

}  // namespace difral::indexing
