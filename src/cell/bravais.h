#pragma once
// Reflections of a Bravais lattice: every (h, k, l) up to the index limits and a 2 theta limit,
// with equivalent and centring-forbidden ones removed, sorted by d.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell/cell.h"

namespace difral::cell {

struct ReflectionRecord {
  int h = 0, k = 0, l = 0;
  float twoTheta = 0;  // 0 when the reflection cannot occur
  float d = 0;         // 0 when it cannot occur or has been removed
};

struct BravaisJob {
  CellType system = CellType::Cubic;
  double lambda = 0;
  float limit = 0;  // 2 theta limit in degrees
  long hmax = 0, kmax = 0, lmax = 0;
};

// The combinations of the system's loops that a selection can take (d above 0.001 or above
// lambda / 2, 2 theta below the limit), in generation order, from the reciprocal cell. The loops
// stop at the indices beyond which no reflection can occur and the other records are dropped, so
// time and memory follow the reflections, not the box of indices. Throws
// std::domain_error when the cell gives no real reflection, std::bad_alloc when the records do
// not fit in memory.
std::vector<ReflectionRecord> generateRecords(const BravaisJob& job, const Cell& reciprocal);

// Record numbers sorted by d, largest first; records of equal d keep their order.
void sortByD(const std::vector<ReflectionRecord>& records, std::vector<std::size_t>& selection);

// The records with d > 0.001 below the limit, sorted by d; equal neighbours (same d and the same
// squares of h, k and l) lose the second; then the system's own equivalences are removed.
std::vector<std::size_t> firstSelection(std::vector<ReflectionRecord>& records,
                                        const BravaisJob& job);

// The Bravais symbols the system accepts ("PIF" for cubic) and its prompt; empty for the
// systems that ask nothing.
std::string_view allowedSymbols(CellType system);
std::string_view symbolPrompt(CellType system);

// Removes what the centring forbids: I needs h+k+l even, C h+k even, F h, k, l all even or all
// odd; P removes nothing.
void applyCentring(char symbol, std::vector<ReflectionRecord>& records,
                   const std::vector<std::size_t>& selection);

// What is left: d > lambda / 2 below the limit, sorted by d.
std::vector<std::size_t> finalSelection(const std::vector<ReflectionRecord>& records,
                                        const BravaisJob& job);

// The report table: its column header and line i (1-based) of a record.
inline constexpr std::string_view kReflectionHeader =
    "           h    k    l       d /A   2 theta /deg";
std::string reflectionLine(long i, const ReflectionRecord& r);

}  // namespace difral::cell
