#pragma once
// "multidimensional search": around the current values, every combination of trial values of the
// flagged parameters on a regular grid is tried, the best is kept, and the grid is narrowed for
// the next cycle. LinearSearch is the scan of one cycle.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "cell/refine_common.h"

namespace difral::cell {

// a*, b*, c* (1/A), alpha*, beta*, gamma* (degrees), lambda (A), zero error (degrees 2 theta).
using SearchVector = std::array<double, 8>;

// Told the combinations done and the total; false asks the search to stop.
using SearchProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

struct SearchScan {
  double best = 100000;  // the smallest sum found below 100000
  bool failed = false;   // a sum could not be computed; the values are those on entry
  bool cancelled = false;
};

// The trial values of one parameter: v + i * step for i = -s ... s; for the zero error
// z + i * 0.1 / s for |i| <= w * s / 0.1. An unflagged parameter, or a width of 0, tries its value
// only; lengths and wavelengths of 0 or less are not tried.
std::vector<double> trialValues(std::size_t index, double value, bool flagged, long steps,
                                double width);

// The parameters a cell type searches, outer to inner.
std::vector<std::size_t> searchedParameters(CellType type);

// The number of combinations a scan will try.
std::int64_t combinations(CellType type, const SearchVector& q, const std::array<bool, 8>& flags,
                          long steps, double width);

// LinearSearch: the best combination replaces the searched values and the dependent ones follow.
// Ties go to the first combination in scan order. The scan runs on the machine's cores; the
// progress is told from the calling thread.
SearchScan linearSearch(CellType type, SearchVector& q, const std::array<bool, 8>& flags,
                        long steps, double width, const std::vector<Observation>& obs,
                        const SearchProgress& progress = {});

// The same scan as a plain loop nest with every sine and cosine computed afresh, for comparison.
SearchScan linearSearchPlain(CellType type, SearchVector& q, const std::array<bool, 8>& flags,
                             long steps, double width, const std::vector<Observation>& obs);

inline constexpr std::string_view kSearchWarning =
    "This routine is intended for educational purposes (manual indexations, simple search for "
    "h,k,l correspondence, etc...). It may take a lot of time especially for low symmetry. Are "
    "you sure you want to do this ?";

// The command "multidimensional search", once its warning has been answered Yes.
RefinementOutcome multidimensionalSearch(const RefinementParams& params, ReportSink& report,
                                         const SearchProgress& progress);

}  // namespace difral::cell
