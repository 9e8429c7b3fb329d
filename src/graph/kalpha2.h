#pragma once
// K-alpha-2 stripping after Rachinger: walking up in 2 theta, each point's K-alpha-1
// intensity times the K-alpha-2/K-alpha-1 ratio is taken off the point where its K-alpha-2
// twin falls. Writes the stripped series to column 6 and the source minus it to column 7.
#include <optional>
#include <string_view>
#include <vector>

#include "app/report_sink.h"
#include "graph/series_table.h"

namespace difral {

struct TubeLines {
  double kalpha1 = 0, kalpha2 = 0;  // wavelengths in angstrom
};

// The anode chosen by the first two letters of the answer, in any case (Cu, Cr, Mo, Ag, Co,
// Fe); nothing for any other answer.
std::optional<TubeLines> tubeLines(std::string_view answer);

// The 2 theta (degrees) of the K-alpha-2 line of the reflection seen at `twoTheta1` with
// K-alpha-1; nothing on an arithmetic failure (2 theta of 0). An arcsine out of range is
// reported ("Fatal error in ASN function.") and gives 0.
std::optional<double> ka2angle(double lambda1, double lambda2, double twoTheta1,
                               ReportSink& report);

struct Kalpha2Params {
  TubeLines tube;
  double ratio = 0.5;  // K-alpha-2 / K-alpha-1 intensity
  int shift = 0;       // points between the K-alpha-1 intensity taken and the point it is for
};

// Strips the source column; `step` is the abscissa step used for the K-alpha-2 offsets. False
// (and the table untouched) when ka2angle fails.
bool stripKalpha2(SeriesTable& table, const std::vector<float>& abscissa, int source,
                  const Kalpha2Params& params, double step, ReportSink& report);

}  // namespace difral
