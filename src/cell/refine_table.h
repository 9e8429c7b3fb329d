#pragma once
// PeakPositions and the table that closes a refinement's report: one line per observation with
// the observed, corrected and calculated angles and d values.
#include <vector>

#include "cell/refine_common.h"

namespace difral::cell {

struct PeakPosition {
  double thetaCalc = 0, thetaCorr = 0, deltaTheta = 0;  // degrees
  double dExp = 0, dCalc = 0, deltaD = 0;               // A
  bool failed = false;
};

// Q = 1/d^2 of a reflection of a reciprocal cell (angles in degrees).
double reciprocalQ(const CellParameters& reciprocal, long h, long k, long l);

// The calculated and the zero-corrected observed position of one reflection; `zero` in degrees
// 2 theta (real minus measured), theta in degrees.
PeakPosition peakPositions(const CellParameters& reciprocal, double wavelength, double zero, long h,
                           long k, long l, double theta);

// The header and one line per observation ("Error - can not evaluate parameters." before a line
// that could not be evaluated).
void reportPositionTable(ReportSink& report, const CellParameters& reciprocal, double wavelength,
                         double zero, const std::vector<Observation>& obs);

}  // namespace difral::cell
