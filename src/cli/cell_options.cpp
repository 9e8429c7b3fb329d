/*
 * Checks the texts of cell options, handing number lists on as typed and turning a name into its
 * cell type, and throws UsageError for what does not fit.
 */
#include "cli/cell_options.h"

#include <cmath>
#include <sstream>

#include "cell/cell_panel.h"
#include "cli/args.h"
#include "text/ascii_case.h"
#include "text/numbers.h"

namespace difral::cli {

std::vector<std::string> splitNumbers(const std::string& option, const std::string& text,
                                      std::size_t count) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  // A closing comma adds no part, so "1,2,3," counts as three numbers.
  while (std::getline(in, part, ',')) {
    double v = 0;
    if (!text::parseNumber(part, v) || !std::isfinite(v))
      throw UsageError("--" + option + " holds a non-number: " + part);
    parts.push_back(part);
  }
  if (parts.size() != count)
    throw UsageError("--" + option + " needs " + std::to_string(count) + " numbers");
  return parts;
}

cell::CellType cellTypeOf(const std::string& name) {
  for (std::size_t i = 0; i < cell::kCellTypeNames.size(); ++i) {
    // Only the table's name is lowered, so "Cubic" is not found. The index becomes the enumerator,
    // so both orders must agree.
    if (text::lower(cell::kCellTypeNames[i]) == name) return static_cast<cell::CellType>(i);
  }
  throw UsageError("unknown cell type " + name);
}

}  // namespace difral::cli
