#pragma once
// The graph window's processing steps as operations: each takes its parameters, checks them as
// the window checks its answers, works on the active subset's series, sets its Ready flag,
// enables its subset and ends the corrections of the raw data. A parameter out of range throws a
// Refusal with the window's message (or none where the window ends silently); other failures throw
// their own exceptions. The window commands ask for the parameters and refresh the chart;
// difral2-cli fills them from options.
#include <functional>
#include <string>

#include "app/refusal.h"
#include "app/report_sink.h"
#include "graph/graph_state.h"
#include "graph/kalpha2.h"
#include "graph/peak_search.h"

namespace difral {

struct Pattern;

// Smoothing: writes columns 2 and 3.
enum class SmoothingMethod { SavitzkyGolay, AdjacentAveraging, MovingWindow };
struct SmoothingParams {
  SmoothingMethod method = SmoothingMethod::SavitzkyGolay;
  long halfWidth = 1;  // points on each side (averaging 1..9, moving window 1..15)
  long degree = 2;     // moving-window polynomial, 1..6
};
void checkAveragingHalfWidth(long halfWidth);
void checkWindowHalfWidth(long halfWidth);
void checkWindowDegree(long halfWidth, long degree);
// `tick(k)` is called before each moving-window point; false stops the work there (the points
// done keep their new values) and the step returns false. A failed fit throws a Refusal.
bool smoothStep(GraphState& state, const SmoothingParams& params,
                const std::function<bool(long)>& tick = {});

// Automatic background, with the numbers as answered (the counts rounded halves to even).
struct BackgroundParams {
  float interval = 20;     // sampling interval, 5..50
  float curvature = 0.3f;  // 0.1..3
  float iterations = 25;   // 1..100
};
void checkSamplingInterval(float interval);
void checkCurvature(float curvature);
void checkIterations(float iterations);
void backgroundStep(GraphState& state, const BackgroundParams& params);

// K-alpha-2 stripping. The step also sets the pattern's X step from the first two abscissas.
struct Kalpha2Request {
  std::string tube = "Cu";  // the first two letters choose the anode
  double ratio = 0.5;       // 0.01..0.99
  long shift = 0;           // 0..50
};
TubeLines checkTube(std::string_view tube);
void checkKalpha2Ratio(double ratio);
void checkKalpha2Shift(long shift);
void kalpha2Step(GraphState& state, Pattern& pattern, const Kalpha2Request& request,
                 ReportSink& report);

// The corrections of the raw data, allowed only before any processing.
enum class Correction { IntensityFactor, AddConstant, ZeroShift };
struct CorrectionParams {
  Correction kind = Correction::IntensityFactor;
  float value = 0;
};
void checkCorrection(const CorrectionParams& params);
void correctionStep(GraphState& state, const CorrectionParams& params);

// The automatic peak search: the peak list, "Export peaks to " enabled. A search that finds no
// peaks or too many throws a Refusal with its message; the list is then empty.
void checkPeakHeight(float minHeightPercent);
void checkPeakDistance(float minDistance);
void peakSearchStep(GraphState& state, const PeakSearchParams& params);

}  // namespace difral
