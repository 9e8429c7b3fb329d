#pragma once
// The graph window's state without its widgets: the per-point tables, the peak list, the Ready
// flags, the active subset and the check and enable state of the window's menu items. The
// window, the commands, difral2-cli and the tests all work on it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "graph/chart.h"
#include "graph/peak_list.h"
#include "graph/series_table.h"

namespace difral {

class Chart;
class Session;
class Ui;
struct Pattern;

// The "Active subset:" choices, in menu order; each selects the source column of the steps.
enum class Subset { Raw = 0, Smoothed = 1, BackgroundStripped = 2, Kalpha2Stripped = 3 };
inline constexpr std::array<std::string_view, 4> kSubsetCaptions = {
    "Raw data", "Smoothed data", "Background stripped", "K alpha 2 stripped"};
int sourceColumn(Subset subset);

// The manual background selection between its start and the Done item.
struct PointSelection {
  bool active = false;
  int degree = 0;
  std::vector<double> x, y;  // the picked points
};

struct GraphState {
  SeriesTable seriesTable;
  std::vector<float> abscissaTable;  // 2 theta of every point, rows 0..n
  PeakList peaks;

  bool smoothedReady = false;
  bool backgroundReady = false;
  bool kalpha2Ready = false;
  bool peaksFound = false;
  bool rawChanged = false;

  Subset activeSubset = Subset::Raw;
  std::array<bool, 4> subsetEnabled = {true, false, false, false};

  // Check and enable state of the "Data treatment" items.
  bool exportPeaksEnabled = false;
  bool correctionsEnabled = true;
  bool showExperimentalPeaks = true;
  bool showSimulatedPeaks = false;
  bool addPeaks = false;

  PointSelection selection;

  long points() const { return seriesTable.points(); }
  int sourceColumn() const { return difral::sourceColumn(activeSubset); }
  // Choosing an item of "Active subset:" (disabled items cannot be chosen).
  void chooseSubset(Subset subset);
  // A processing step's result is there: its subset item becomes available.
  void enableSubset(Subset subset) { subsetEnabled[static_cast<std::size_t>(subset)] = true; }
};

// The series the refresh shows after series 0 (raw data), by the Ready flags: column and label.
struct ShownSeries {
  int column;
  std::string_view label;
};
std::vector<ShownSeries> shownSeries(const GraphState& state);

// Series labels and colours by series number, as the window sets them when it opens.
inline constexpr std::array<std::string_view, 9> kOpeningLabels = {
    "raw data",     "smooth data",      "raw-smooth", "background stripped", "background",
    "Ka2 stripped", "Ka2 contribution", "peaks",      "derivative"};
Rgb seriesColour(int series);

// Opening: the tables from the pattern (Y to column 1, X to the abscissa), every flag cleared,
// the chart's labels, colours and data set, series 0 shown.
void openGraph(GraphState& state, const Pattern& pattern, Chart& chart);

// Refresh: redraws everything from the tables, the flags and the simulated peaks.
void refreshGraph(GraphState& state, Session& session, Ui& ui, Chart& chart);

// What the closing writes back: the active series as the pattern's intensities; the raw
// column and the abscissa, with the X range recomputed from them.
void writeActiveSeries(const GraphState& state, Pattern& pattern);
void writeRawChanges(const GraphState& state, Pattern& pattern);

// The closing sequence's questions and what it writes back into the pattern.
void closeGraph(GraphState& state, Session& session, Ui& ui);

}  // namespace difral
