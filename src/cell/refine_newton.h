#pragma once
// "overdetermined system, Newton": repeated linearised least-squares steps on the residuals in
// 1/d^2, through the shared solver, without standard deviations; the cycle with the smallest sum
// of squares gives the results.
#include "cell/refine_common.h"

namespace difral::cell {

RefinementOutcome newtonRefinement(const RefinementParams& params, ReportSink& report);

}  // namespace difral::cell
