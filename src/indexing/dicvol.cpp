/*
 * Turns the dialog's text fields and the workbench's peaks into the text of a DICVOL input file.
 * All checks run before the first line is built, and the first that fails throws, so the caller
 * gets either a complete file or a message. The error mode decides both what goes into the EPS
 * place and whether each peak line carries its own error.
 */
#include "indexing/dicvol.h"

#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::indexing {

namespace {

// A line of single-precision values, each "##0.0000" right-aligned in 8, three blanks apart.
std::string valueLine(std::initializer_list<double> values) {
  std::string line;
  for (double v : values) {
    // The blanks go in front of every value but the first, so no line ends in them.
    if (!line.empty()) line += "   ";
    line += text::rightAlign(text::formatPattern(static_cast<float>(v), "##0.0000"), 8);
  }
  return line;
}

}  // namespace

InputFile makeDicvolFile(DicvolParams& p, const RunData& run,
                         std::optional<std::string_view> folder) {
  if (folder && folder->size() < 3)
    throw Refusal("Input the correct location of the Dicvol program, then try again.");
  bool anyTest = false;
  for (bool t : p.tests) anyTest = anyTest || t;
  if (!anyTest) throw Refusal("You want indexing ? Select what symmetry to check...");
  const double aMax = fieldValue(p.aMax), bMax = fieldValue(p.bMax), cMax = fieldValue(p.cMax);
  // An edge of 0 is let through; any other value below 2, negative ones included, is refused.
  for (double edge : {aMax, bMax, cMax})
    if (edge != 0 && edge < 2) throw Refusal("Check the maximum value for the unit cell....");
  const double betaMin = fieldValue(p.betaMin), betaMax = fieldValue(p.betaMax);
  const double volMin = fieldValue(p.volumeMin), volMax = fieldValue(p.volumeMax);
  // The negative maxima are tested before the pairs, so that they get their own message. Equal
  // limits pass: only a maximum below its minimum is refused.
  if (betaMax < 0) throw Refusal("Unreasonable values for beta max...");
  if (volMax < 0) throw Refusal("Unreasonable values for vol max...");
  if (betaMin < 0 || betaMax < betaMin) throw Refusal("Check the values of beta min/beta max.");
  if (volMin < 0 || volMax < volMin) throw Refusal("Check the values of vol min/vol max.");
  // The range is checked in every error mode, although only Constant writes this value.
  const double eps = fieldValue(p.eps);
  if (eps < 0 || eps > 0.25)
    throw Refusal(
        "Don't play around...\r\nCheck the EPS value. If you really have that 2theta error maybe "
        "it is worth to find another job...");
  const double molWeight = fieldValue(p.molWeight);
  const double density = fieldValue(p.density), densityError = fieldValue(p.densityError);
  if (molWeight < 0) throw Refusal("Great! You found the phlogistic ! ");
  if (density < 0) throw Refusal("oops: you used a picnometer to get that value ?? ");
  // Density and error both 0 pass, while density 0 with an error of 0.1 is refused.
  if (densityError < 0 || density < densityError)
    throw Refusal("The density error is bigger than the density ? ");
  // The field itself is changed, so the dialog's value and the written one agree. The change stays
  // in p even when a later check refuses the run.
  if (fieldValue(p.minFMerit) < 5) p.minFMerit = "5.0";
  const double minFMerit = fieldValue(p.minFMerit);

  const long available = static_cast<long>(run.peaks.values.size());
  if (available == 0)
    throw Refusal(
        "I need some data though...Insert the data in the 4th column of the grid in DifralCell "
        "window.");
  int code = 0;
  switch (dataKind(run.peaks)) {
    case 'd':
      code = 3;
      break;
    case 't':
      code = 1;
      break;
    case '2':
      code = 2;
      break;
    default:
      throw Refusal("Check the data type in DifralCell (allowed: theta, 2 theta or d).");
  }
  const long n = linesToSend(p.linesSent, available);
  const bool perLine = p.error == DicvolError::PerLine;
  // Only the n lines that will be sent are checked, so a missing error further down does not
  // matter. NaN is refused too.
  if (perLine)
    for (long i = 0; i < n; ++i) {
      const double e = run.peaks.weights[static_cast<std::size_t>(i)];
      if (!(e > 0) || e > 0.25)
        throw Refusal("The error of line " + text::plainNumber(i + 1) + " is " +
                      text::plainNumber(e) +
                      ": each line's error (column 5) must lie above 0 and not above 0.25.");
    }

  std::vector<std::string> lines;
  lines.push_back(firstLineText(run.title));
  // The count is capped at 40, while the loop at the end writes all n lines: n = 55 puts 40 here
  // and 55 values below.
  std::string counts = text::plainNumber(std::min(n, 40L)) + "   " + text::plainNumber(code);
  for (bool t : p.tests) counts += t ? "   1" : "   0";
  lines.push_back(counts);
  // The volume limits stand before the beta limits here, the reverse of the order in which they
  // are checked.
  lines.push_back(valueLine({aMax, bMax, cMax, volMin, volMax, betaMin, betaMax}));
  lines.push_back(valueLine({run.wavelength, molWeight, density, densityError}));
  // With its own error on each line DICVOL wants EPS 1; EPS 0 would mean a fixed 0.03 deg.
  const double written = p.error == DicvolError::Constant ? eps : perLine ? 1.0 : 0.0;
  lines.push_back(valueLine({written, minFMerit}));
  for (long i = 0; i < n; ++i) {
    std::string line =
        text::formatPattern(run.peaks.values[static_cast<std::size_t>(i)], "##0.0000");
    if (perLine)
      line +=
          "  " + text::formatPattern(run.peaks.weights[static_cast<std::size_t>(i)], "##0.0000");
    lines.push_back(std::move(line));
  }
  return {asciiFileText(lines), n};
}

}  // namespace difral::indexing
