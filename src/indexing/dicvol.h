#pragma once
// The input file of DICVOL, "Dicv.inp": the title, a line of counts and flags, three lines of
// limits and details, then one observed value a line (with its own error when asked).
//
//   Difral 2.0 - 2026-12-23 10:00:00 - quartz
//   12   2   0   1   1   1   1   0
//    20.0000    20.0000    20.0000   100.0000   1500.0000    90.0000   125.0000
//     1.5418     0.0000     0.0000     0.0000
//     0.0000     5.0000
//   20.8600
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "indexing/peak_lines.h"

namespace difral::indexing {

inline constexpr std::string_view kDicvolFileName = "Dicv.inp";

enum class DicvolError { Fixed, PerLine, Constant };

// The dialog's fields, as typed; the defaults are the dialog's.
struct DicvolParams {
  // cubic, tetragonal, hexagonal, orthorhombic, monoclinic, triclinic
  std::array<bool, 6> tests = {false, true, true, true, true, false};
  std::string aMax = "20.0", bMax = "20.0", cMax = "20.0";
  std::string betaMin = "90.0", betaMax = "125.0";
  std::string volumeMin = "100.0", volumeMax = "1500.0";
  DicvolError error = DicvolError::Fixed;
  std::string eps = "0.01";
  std::string molWeight = "0.0", density = "0.0", densityError = "0.0";
  std::string minFMerit = "5.0";
  std::string linesSent = "all";
};

// Runs the dialog's checks in order and builds the file. `folder`, when given, is checked first
// (the dialog's location field). A minimum figure of merit below 5 becomes "5.0" in `params`.
// Throws Refusal with the message of the first check that fails.
InputFile makeDicvolFile(DicvolParams& params, const RunData& run,
                         std::optional<std::string_view> folder = std::nullopt);

}  // namespace difral::indexing
