#pragma once
// The Chart port: what the graph window hands to its chart and reads back. The window program
// implements it with a plotting widget, the tests with a recording fake. Series share one X
// array; markers are numbered from 1 and a marker at (kParked, kParked) is not shown.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace difral {

struct Rgb {
  int red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Marker type codes: experimental peaks and simulated (computed) peaks.
inline constexpr int kExperimentalMarker = 23;
inline constexpr int kSimulatedMarker = 13;
// Where a marker that is not shown is placed.
inline constexpr double kParked = -10000;

struct ChartMarker {
  double x = kParked, y = kParked;
  std::string text;
  int type = kExperimentalMarker;
  Rgb colour;
  bool parked() const { return x == kParked && y == kParked; }
};

class Chart {
 public:
  virtual ~Chart() = default;

  // Up to seven series of `points` values each.
  virtual void setSeriesCount(int count) = 0;
  virtual void setPointCount(long points) = 0;
  // The values of all series, one after the other (value i of series s at s * points + i);
  // false when the chart could not take them, and it keeps its previous data.
  virtual bool setYData(std::span<const float> values) = 0;
  virtual bool setXData(std::span<const float> values) = 0;

  virtual void setSeriesLabel(int series, std::string_view label) = 0;
  virtual void setSeriesColour(int series, Rgb colour) = 0;
  virtual void setAxisLabels(std::string_view x, std::string_view y) = 0;
  virtual void setTitle(std::string_view title) = 0;
  virtual void setBackground(Rgb colour) = 0;
  // Shows the first `count` series.
  virtual void showSeries(int count) = 0;
  // Replaces all markers: marker number n is markers[n - 1].
  virtual void setMarkers(std::vector<ChartMarker> markers) = 0;

  // The point cursor that snaps to data points; its point number counts from 0.
  virtual void setPointCursor(bool on) = 0;
  virtual long cursorPoint() const = 0;

  virtual void redraw() = 0;
};

// A chart that draws nothing, for running the graph's steps without a window.
class NullChart : public Chart {
 public:
  void setSeriesCount(int) override {}
  void setPointCount(long) override {}
  bool setYData(std::span<const float>) override { return true; }
  bool setXData(std::span<const float>) override { return true; }
  void setSeriesLabel(int, std::string_view) override {}
  void setSeriesColour(int, Rgb) override {}
  void setAxisLabels(std::string_view, std::string_view) override {}
  void setTitle(std::string_view) override {}
  void setBackground(Rgb) override {}
  void showSeries(int) override {}
  void setMarkers(std::vector<ChartMarker>) override {}
  void setPointCursor(bool) override {}
  long cursorPoint() const override { return 0; }
  void redraw() override {}
};

}  // namespace difral
