#pragma once
// The BANK line of a GSAS constant-wavelength file:
//     BANK 1 4001 801 CONST 1000.00 2.00 0 0 ESD
// bank number, NCHAN points, NREC data lines, the binning "CONST", BCOEF1 (2 theta of the
// first point in centidegrees), BCOEF2 (the step in centidegrees), two more coefficients and
// the layout word. Files in use separate the fields by any number of blanks and may lack the
// last coefficients and the layout word.
#include <string>
#include <string_view>

namespace difral {

// Collapses every run of blanks into one blank (tabs are left alone).
std::string removeSpaces(std::string_view text);

struct BankLine {
  long nPoints = 0;
  double xStart = 0, xStep = 0, xEnd = 0;
};

// NCHAN, the start and the step of a BANK line; throws std::runtime_error when the line has
// too few fields to hold them.
BankLine parseBankLine(std::string_view line);

}  // namespace difral
