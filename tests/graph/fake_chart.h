/*
 * Stands in for the drawing control so that tests can read the chart state from public members.
 * Setters overwrite what came before, so a test sees the latest hand-over, while redraws are
 * counted. Tests steer the other direction through the refuse flags and the cursor value.
 */
#pragma once
// A Chart that records what the graph window handed to it.
#include <map>
#include <string>
#include <vector>

#include "graph/chart.h"

namespace difral::testing {

class FakeChart : public Chart {
 public:
  int seriesCount = 0;
  long pointCount = 0;
  std::vector<float> y, x;
  std::map<int, std::string> labels;
  std::map<int, Rgb> colours;
  // The title starts as "unset" so that a later empty title proves setTitle was called.
  std::string xLabel, yLabel, title = "unset";
  Rgb background;
  int shown = 0;
  std::vector<ChartMarker> markers;
  bool cursorOn = false;
  long cursor = 0;
  int redraws = 0;
  // A refused hand-over returns false and leaves the earlier values in place.
  bool refuseY = false, refuseX = false;

  void setSeriesCount(int count) override { seriesCount = count; }
  void setPointCount(long points) override { pointCount = points; }
  bool setYData(std::span<const float> values) override {
    if (refuseY) return false;
    y.assign(values.begin(), values.end());
    return true;
  }
  bool setXData(std::span<const float> values) override {
    if (refuseX) return false;
    x.assign(values.begin(), values.end());
    return true;
  }
  void setSeriesLabel(int series, std::string_view label) override {
    labels[series] = std::string(label);
  }
  void setSeriesColour(int series, Rgb colour) override { colours[series] = colour; }
  void setAxisLabels(std::string_view xl, std::string_view yl) override {
    xLabel = xl;
    yLabel = yl;
  }
  void setTitle(std::string_view t) override { title = t; }
  void setBackground(Rgb colour) override { background = colour; }
  void showSeries(int count) override { shown = count; }
  void setMarkers(std::vector<ChartMarker> m) override { markers = std::move(m); }
  void setPointCursor(bool on) override { cursorOn = on; }
  long cursorPoint() const override { return cursor; }
  void redraw() override { ++redraws; }

  // Value i (1-based) of series s as handed over.
  float seriesValue(int s, long i) const {
    // Series lie one after another, so with 10 points series 1, point 3 is index 12. setPointCount
    // must have come first.
    return y.at(static_cast<std::size_t>(s * pointCount + i - 1));
  }
};

}  // namespace difral::testing
