/*
 * Moves the data between the pattern, the window's tables and the chart. Opening copies the
 * pattern into the raw column and the abscissa, and sizes the tables the other functions read; a
 * refresh rebuilds the whole chart from the tables and flags; closing may write one column back to
 * the pattern. Tables and pattern count their points from row 1, while the chart's buffers start
 * at 0, so each copy to the chart shifts by one. The Ready flags decide which columns are drawn,
 * the active subset which one is processed or written back.
 */
#include "graph/graph_state.h"

#include <cmath>

#include "app/session.h"
#include "app/ui.h"
#include "graph/chart.h"
#include "text/numbers.h"

namespace difral {

int sourceColumn(Subset subset) {
  switch (subset) {
    case Subset::Raw:
      return kRawColumn;
    case Subset::Smoothed:
      return kSmoothedColumn;
    case Subset::BackgroundStripped:
      return kStrippedColumn;
    case Subset::Kalpha2Stripped:
      return kKalpha2Column;
  }
  // Reached only by a value outside the enumeration, which falls back to the raw data.
  return kRawColumn;
}

// A disabled subset is ignored without notice and the previous choice stays, so the source column
// cannot become one whose step has not run.
void GraphState::chooseSubset(Subset subset) {
  if (subsetEnabled[static_cast<std::size_t>(subset)]) activeSubset = subset;
}

// Each finished step adds its result and the part it removed, in a fixed order. A series number
// therefore depends on the flags: "Ka2 stripped data" is series 1 when it stands alone and series
// 5 when all three steps are done. Three pairs and the raw data make seven series, the most the
// chart takes.
std::vector<ShownSeries> shownSeries(const GraphState& state) {
  std::vector<ShownSeries> shown;
  if (state.smoothedReady) {
    shown.push_back({kSmoothedColumn, "smoothed data"});
    shown.push_back({kSmoothRemovedColumn, "removed by smoothing"});
  }
  if (state.backgroundReady) {
    shown.push_back({kStrippedColumn, "Background stripped data"});
    shown.push_back({kBackgroundColumn, "Background contribution"});
  }
  if (state.kalpha2Ready) {
    shown.push_back({kKalpha2Column, "Ka2 stripped data"});
    shown.push_back({kKalpha2RemovedColumn, "Ka2 contribution"});
  }
  return shown;
}

Rgb seriesColour(int series) {
  // Series 5 ("Ka2 stripped data" beside "Background contribution" in dark blue) is orange, so
  // that the two are told apart.
  static constexpr std::array<Rgb, 7> colours = {
      Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{192, 192, 192}, Rgb{0, 128, 0},
      Rgb{0, 0, 128}, Rgb{255, 128, 0}, Rgb{128, 0, 128}};
  // Throws std::out_of_range for a series outside 0 to 6, so an eighth series would need a colour
  // here first.
  return colours.at(static_cast<std::size_t>(series));
}

namespace {

void setColours(Chart& chart) {
  for (int s = 0; s < 7; ++s) chart.setSeriesColour(s, seriesColour(s));
}

// The indices are joined without separators, so 1, 1 and 0 read "110".
std::string hklText(const SimulatedPeak& p) {
  return text::plainNumber(p.h) + text::plainNumber(p.k) + text::plainNumber(p.l);
}

}  // namespace

void openGraph(GraphState& state, const Pattern& pattern, Chart& chart) {
  const long n = pattern.nPoints;
  // Replacing the whole state drops results, peaks and a pending selection of the previous
  // pattern; the tables must be sized after this, not before.
  state = GraphState{};
  state.seriesTable.resize(n);
  // One row more than there are points, since row 0 is unused.
  state.abscissaTable.assign(static_cast<std::size_t>(n + 1), 0.0f);

  chart.setSeriesCount(1);
  chart.setPointCount(n);
  chart.setAxisLabels("2 theta /deg.", "counts /a.u.");
  chart.setTitle("");
  chart.setBackground({255, 255, 255});
  for (int s = 0; s < static_cast<int>(kOpeningLabels.size()); ++s)
    chart.setSeriesLabel(s, kOpeningLabels[static_cast<std::size_t>(s)]);
  setColours(chart);

  std::vector<float> buffer(static_cast<std::size_t>(n));
  std::vector<float>& raw = state.seriesTable.column(kRawColumn);
  for (long i = 1; i <= n; ++i) {
    // The checked access throws if the pattern holds fewer rows than its nPoints claims. The chart
    // gets the single-precision value kept in the table, so both show the same number.
    raw[i] = static_cast<float>(pattern.yData.at(static_cast<std::size_t>(i)));
    buffer[static_cast<std::size_t>(i - 1)] = raw[i];
  }
  chart.setYData(buffer);
  for (long i = 1; i <= n; ++i) {
    state.abscissaTable[i] = static_cast<float>(pattern.xData.at(static_cast<std::size_t>(i)));
    buffer[static_cast<std::size_t>(i - 1)] = state.abscissaTable[i];
  }
  chart.setXData(buffer);
  chart.setMarkers({});
  chart.showSeries(1);
  chart.redraw();
}

void refreshGraph(GraphState& state, Session& session, Ui& ui, Chart& chart) {
  BusyScope busy(ui);
  setColours(chart);
  const std::vector<ShownSeries> extra = shownSeries(state);
  // The raw data is always series 0, which is why the extra series s is found at extra[s - 1]
  // below.
  const int count = 1 + static_cast<int>(extra.size());
  const long n = state.points();
  const auto un = static_cast<std::size_t>(n);

  chart.setSeriesCount(count);
  chart.setPointCount(n);
  chart.setSeriesLabel(0, "raw data");
  for (int s = 1; s < count; ++s)
    chart.setSeriesLabel(s, extra[static_cast<std::size_t>(s - 1)].label);

  std::vector<float> buffer(un * static_cast<std::size_t>(count));
  for (int s = 0; s < count; ++s) {
    const int column = s == 0 ? kRawColumn : extra[static_cast<std::size_t>(s - 1)].column;
    const std::vector<float>& values = state.seriesTable.column(column);
    // Skips the unused row 0 and places the series one after the other: with 1000 points, series 2
    // starts at element 2000.
    std::copy(values.begin() + 1, values.begin() + 1 + n, buffer.begin() + s * n);
  }
  if (!chart.setYData(buffer))
    ui.inform("An error occured in the DLL transfer routine (Ydata array)...");
  // The same abscissa is repeated for each series, because the chart expects an X value for every
  // Y value. The buffer is reused, so this has to come after the Y data is handed over.
  for (int s = 0; s < count; ++s)
    std::copy(state.abscissaTable.begin() + 1, state.abscissaTable.begin() + 1 + n,
              buffer.begin() + s * n);
  if (!chart.setXData(buffer))
    ui.inform("An error occured in the DLL transfer routine (Xdata array)...");

  std::vector<ChartMarker> markers;
  const bool showFound = state.showExperimentalPeaks && state.peaksFound;
  // Hidden peaks are still added, parked, so that marker k + 1 belongs to peak k whatever is
  // shown. The simulated peaks follow: with 3 found peaks the first of them is marker 4.
  for (std::size_t k = 0; k < state.peaks.size(); ++k) {
    ChartMarker m{kParked, kParked, "", kExperimentalMarker, {0, 0, 255}};
    if (showFound) {
      m.x = state.peaks.positions[k];
      m.y = state.peaks.heights[k];
    }
    markers.push_back(m);
  }
  const bool showSimulated = session.simulatedReady && state.showSimulatedPeaks;
  for (const SimulatedPeak& p : session.simulatedPeaks) {
    ChartMarker m{kParked, kParked, "", kSimulatedMarker, {255, 0, 0}};
    if (showSimulated) {
      m.x = p.position;
      m.y = p.height;
      m.text = hklText(p);
    }
    markers.push_back(m);
  }
  chart.setMarkers(std::move(markers));

  chart.showSeries(count);
  // Corrections change the raw column or the abscissa, and the processed series would no longer
  // match them; they are locked as soon as one such series is shown.
  if (count > 1) state.correctionsEnabled = false;
  chart.redraw();
}

void writeActiveSeries(const GraphState& state, Pattern& pattern) {
  const long n = state.points();
  const std::vector<float>& column = state.seriesTable.column(state.sourceColumn());
  // Grows the array if needed but does not shrink it; rows beyond n keep their values. The
  // abscissa is left alone, as a step changes intensities only.
  pattern.yData.resize(std::max<std::size_t>(pattern.yData.size(), n + 1));
  for (long j = 1; j <= n; ++j) pattern.yData[j] = column[j];
}

void writeRawChanges(const GraphState& state, Pattern& pattern) {
  const long n = state.points();
  const std::vector<float>& raw = state.seriesTable.column(kRawColumn);
  pattern.yData.resize(std::max<std::size_t>(pattern.yData.size(), n + 1));
  pattern.xData.resize(std::max<std::size_t>(pattern.xData.size(), n + 1));
  for (long j = 1; j <= n; ++j) {
    pattern.yData[j] = raw[j];
    pattern.xData[j] = state.abscissaTable[j];
  }
  // One point gives no step, so the range fields stay as they were although the values above are
  // already written.
  if (n < 2) return;
  pattern.xStart = pattern.xData[1];
  double step = 0;
  text::parseNumber(text::plainNumber(pattern.xData[2] - pattern.xData[1]), step);
  // Single-precision angles carry noise, so the step is rounded to three decimals: 10 and 10.02
  // differ by about 0.02000046, which becomes 0.02. With 4501 points from 10 the end is then 10 +
  // 4500 * 0.02 = 100.
  pattern.xStep = std::nearbyint(step * 1000.0) / 1000.0;
  // The angle of the last point.
  pattern.xEnd = pattern.xStart + static_cast<double>(n - 1) * pattern.xStep;
  pattern.haveX = true;
}

void closeGraph(GraphState& state, Session& session, Ui& ui) {
  if (state.activeSubset != Subset::Raw) {
    const auto index = static_cast<std::size_t>(state.activeSubset);
    const std::string question =
        "Replace raw data with: " + std::string(kSubsetCaptions[index]) + " ?";
    if (ui.message(question, kProgramName, Buttons::YesNo, Answer::Yes) == Answer::Yes)
      writeActiveSeries(state, session.pattern);
  } else if (state.rawChanged) {
    if (ui.message("Keep the changes in the raw data ? ", kProgramName, Buttons::YesNo,
                   Answer::Yes) == Answer::Yes)
      writeRawChanges(state, session.pattern);
  }
  // Cleared whatever the answer was, so closing again does not repeat the question.
  state.rawChanged = false;
}

}  // namespace difral
