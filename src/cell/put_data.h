#pragma once
// "Compute HKL, d / theta": the reflections of the panel's cell for its lattice, sent to the
// report pad (1), the data grid (2) or the standard grid as theoretical values (3).
#include <optional>
#include <vector>

#include "cell/bravais.h"
#include "cell/workbench.h"

namespace difral {
class Ui;
}

namespace difral::cell {

struct ReflectionList {
  std::vector<ReflectionRecord> records;
  std::vector<std::size_t> selection;  // the listed records, sorted by d
};

// Checks the panel, asks the limits (and the Bravais symbol where the system has several),
// reports the cells and the counts, and gives the sorted list; nothing when the command stopped
// (its message is then in the report).
std::optional<ReflectionList> computeReflectionList(Workbench& wb, Ui& ui);

// The report pad's table of a list: separators, the column header and one line per reflection.
std::vector<std::string> reflectionTable(const ReflectionList& list);

// putdata: the whole command for one destination.
void putData(Workbench& wb, Ui& ui, int destination);

}  // namespace difral::cell
