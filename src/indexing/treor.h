#pragma once
// The input file of TREOR90, "TREOR90.inp": the title, one observed value a line, an empty
// line, then keyword lines (most of them end with ", " and a trailing blank) up to "END*".
//
//   Difral 2.0 - 2026-12-23 10:00:00 - quartz
//   20.8600
//   ...
//
//   CHOICE=3,
//   KH=4, KK=4, KL=4, KS=6,
//   ...
//   END*
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "indexing/peak_lines.h"

namespace difral::indexing {

inline constexpr std::string_view kTreorFileName = "TREOR90.inp";
// The wavelength TREOR90 takes when the file names none (Cu K alpha 1).
inline constexpr double kTreorDefaultWavelength = 1.540598;

// The limits of one base line: maximum H, K, L and H+K+L.
struct BaseLine {
  int h = 0, k = 0, l = 0, sum = 0;
};

// The dialog's fields; the defaults are the dialog's.
struct TreorParams {
  bool cubic = true, tetragonal = true, orthorhombic = true, monoclinic = true, triclinic = false;
  BaseLine cubicSet{4, 4, 4, 6};
  BaseLine tetragonalSet{4, 4, 4, 4};
  std::array<BaseLine, 3> orthorhombicSets{{{2, 2, 2, 3}, {2, 2, 2, 4}, {2, 2, 2, 4}}};
  std::array<BaseLine, 4> monoclinicSets{{{2, 2, 2, 3}, {2, 2, 2, 3}, {2, 2, 2, 3}, {2, 2, 2, 4}}};
  std::string useLines = "19", iq = "16";
  std::string maxCellEdge = "25", maxVolume = "750";
  std::string mono = "0";
  std::string minMerit = "10";
  std::string d1 = "0.0002", d2 = "0.0004", ssqtl = "0.05";
  std::string nix = "2";
  bool monogam = false, list = false, shortAxis = true, idiv = true;
  std::string monoset = "0", select = "0";
  std::string molWeight = "0", density = "0", densityTolerance = "0";
  std::string linesSent = "all";
};

// At opening: with more than 6 lines, "use lines" becomes their number and IQ three less.
void fitTreorToLines(TreorParams& params, long lines);

// Runs the dialog's checks (`folder`, when given, first) and builds the file. Throws
// Refusal with the message of the first check that fails.
InputFile makeTreorFile(const TreorParams& params, const RunData& run,
                        std::optional<std::string_view> folder = std::nullopt);

}  // namespace difral::indexing
