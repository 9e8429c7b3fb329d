#pragma once
// "Compute HKL - space group check (MIRLIX)" and "Assign hkl's to peaks": the reflections a
// space group allows for the panel's cell, from the generator, into the data grid, or given to
// the observed peaks as the h, k, l of the nearest. Each is an operation on a request (what
// difral2-cli fills from its options) and a window command that asks for it.
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "cell/generator_exchange.h"
#include "cell/workbench.h"

namespace difral {
class ReportSink;
class Shell;
class Ui;
}  // namespace difral

namespace difral::cell {

inline constexpr std::string_view kLimitPrompt = "Input the 2 theta limit ";
inline constexpr std::string_view kTolerancePrompt = "Input the tolerance in d (Angst.) ";

// The request as the workbench holds it: the pattern's title, the panel's wavelength, cell type
// and cell texts; the symbol and limit are the caller's.
GeneratorRequest generatorRequestOf(const Workbench& wb, const Session& session);

// The failure lines of the two commands, naming the listing when it exists.
std::string spaceGroupTrapLine(const std::filesystem::path& listing);
std::string assignTrapLine(const std::filesystem::path& listing);

// The space group's reflections replace the data grid (h, k, l, d and weight 1) and the data
// type becomes d, only when the whole listing was read; on any failure the grid is as it was.
std::optional<GeneratorRun> listSpaceGroupReflections(Workbench& wb,
                                                      const GeneratorRequest& request, Shell& shell,
                                                      ReportSink& report);

// The data rows "Assign hkl's" works on: from row 1 while the value is above 0.
long assignableRows(const Workbench& wb);

// The 2 theta limit that lists every reflection within the tolerance of the smallest d: from
// d_min less the tolerance, one degree above, rounded up to an even number of degrees.
float assignLimit(double smallestD, double tolerance, double wavelength);

// The reason a tolerance is refused (it must lie above 0 and not above 1 A), or nothing.
std::optional<std::string> toleranceRefusal(float tolerance);

struct AssignResult {
  GeneratorRun run;
  long rows = 0;
  long assigned = 0;  // rows that got indices
};

// Gives each data row (values as d) the h, k, l of the nearest listed reflection within the
// tolerance; rows without one keep empty indices. The grid changes only on success. The
// request's limit is computed here.
std::optional<AssignResult> assignHkl(Workbench& wb, GeneratorRequest request, float tolerance,
                                      Shell& shell, ReportSink& report);

// The data grid's value column as d: converts it when its type is another one. False when the
// conversion reported a failure (its lines are then in the report).
bool dataAsD(Workbench& wb, ReportSink& report);

// The menu commands.
void spaceGroupCheck(Workbench& wb, const Session& session, Ui& ui);
void assignHklToPeaks(Workbench& wb, const Session& session, Ui& ui);

}  // namespace difral::cell
