#pragma once
// "Compute HKL, d / theta" as an operation on plain parameters: the reflections of a cell for
// its Bravais lattice, with the command's report lines. The window command (put_data.h) asks
// for the parameters; difral2-cli hkl fills them from its options.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell/bravais.h"
#include "cell/cell.h"

namespace difral {
class ReportSink;
}

namespace difral::cell {

class Workbench;

struct HklRequest {
  Cell cell;                 // the direct cell; its type is the lattice system
  double wavelength = 0;     // A
  float twoThetaLimit = 60;  // degrees
  long hmax = 10, kmax = 10, lmax = 10;
  std::string symbol = "P";  // the Bravais symbol as answered, where the system has several
};

struct ReflectionList {
  BravaisJob job;
  std::vector<ReflectionRecord> records;
  std::vector<std::size_t> selection;  // the listed records, sorted by d
};

// The checks of the command, in the order it makes them; each gives the report line that stops
// the command, or nothing.
std::optional<std::string_view> cellRefusal(const Cell& cell);
std::optional<std::string_view> wavelengthRefusal(double wavelength);
std::optional<std::string_view> twoThetaLimitRefusal(float limit);
std::optional<std::string_view> indexLimitRefusal(long hmax, long kmax, long lmax);

// Reported between the 2 theta limit and the index limits.
inline constexpr std::string_view kIndexLimitNote =
    "The maximum value for h,k,l is related to the available memory... ";

// Reported after the limits when the wavelength is 0, which puts every reflection at 2 theta 0:
// the command stops there and lists no plane.
inline constexpr std::string_view kZeroWavelengthNote =
    "A wavelength of 0 puts every reflection at 2 theta 0: no plane is listed.";

// The cells and limits of a request that passed the checks.
struct ReflectionJob {
  BravaisJob job;
  Cell reciprocal;
};

// The part before the Bravais symbol, in two steps so that a window can let the report show
// before the long one: the direct and reciprocal cells and the limits are computed and reported;
// then the records are generated, those of the first selection in `selection`. Nothing
// when a step fails (its line is then reported).
std::optional<ReflectionJob> prepareReflections(const HklRequest& request, ReportSink& report);
std::optional<ReflectionList> generateReflections(const ReflectionJob& job, ReportSink& report);

// The part after it: reports the system with the symbol, applies the centring and leaves the
// final selection with its count reported. False when the symbol is refused (the allowed
// symbols are then reported).
bool selectReflections(ReflectionList& list, const HklRequest& request, ReportSink& report);

// The whole command on its parameters: the checks, then both parts.
std::optional<ReflectionList> computeHkl(const HklRequest& request, ReportSink& report);

// The report pad's table of a list: separators, the column header and one line per reflection.
std::vector<std::string> reflectionTable(const ReflectionList& list);

// The destinations of the command besides the report pad: the data grid (cleared, h, k, l, d
// and weight 1) and the standard grid's theoretical column (with the table in the report).
void sendToDataGrid(const ReflectionList& list, Workbench& wb, ReportSink& report);
void sendToStandardGrid(const ReflectionList& list, Workbench& wb, ReportSink& report);

}  // namespace difral::cell
