#pragma once
// The input file of ITO, "ito.inp": the title, a control line of fixed-width fields (78
// characters), a line of limits, one observed value a line, "0.0" and "END".
//
//   Difral 2.0 - 2026-12-23 10:00:00 - quartz
//    1 4+1+1-1 3.00 4.50   1.54178  0                1                      6.0000
//       0.0000       4.0       14.
//   20.8600
//   ...
//   0.0
//   END
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "indexing/peak_lines.h"

namespace difral::indexing {

inline constexpr std::string_view kItoFileName = "ito.inp";
inline constexpr long kItoMinimumLines = 20;

// The dialog's fields, as typed; the defaults are the dialog's.
struct ItoParams {
  std::array<bool, 3> symmetry = {true, true, false};  // orthorhombic, monoclinic, triclinic
  std::string solutions = "4";
  bool testOutput = true;
  bool zeroError = false;
  std::string range2d = "3.0", range3d = "4.5";
  std::string molWeight = "0.0", density = "0.0";
  std::string minFOM = "4.0";
  std::string tolerance = "6";
  std::string minIndexed = "14";
  std::string linesSent = "all";
};

// Runs the dialog's checks in order (`folder`, when given, after the data type) and builds the
// file. Throws Refusal with the message of the first check that fails, also for a value
// that does not fit its fixed-width field.
InputFile makeItoFile(const ItoParams& params, const RunData& run,
                      std::optional<std::string_view> folder = std::nullopt);

}  // namespace difral::indexing
