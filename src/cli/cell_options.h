#pragma once
// Options that describe a unit cell, shared by the cell subcommands.
#include <cstddef>
#include <string>
#include <vector>

#include "cell/cell.h"

namespace difral::cli {

// A comma list of exactly `count` numbers, kept as typed; a UsageError otherwise.
std::vector<std::string> splitNumbers(const std::string& option, const std::string& text,
                                      std::size_t count);

// The index of a cell type given by its name in small letters ("cubic" ... "triclinic").
cell::CellType cellTypeOf(const std::string& name);

}  // namespace difral::cli
