#pragma once
// The graph window's chart: the Chart port on a QCustomPlot widget. Up to seven line series
// over one X array, numbered markers (a blue triangle for found peaks, a red diamond with its
// hkl text for simulated ones), a point cursor that snaps to data points, wheel zoom (over an
// axis, of that axis only), drag to pan, Ctrl+drag to zoom into a box (Home or the context
// menu's "Full view" returns to the whole pattern).
#include <qcustomplot.h>

#include <QColor>
#include <QString>
#include <QVector>
#include <functional>

#include "graph/chart.h"

namespace difral::gui {

class GraphChart : public QCustomPlot, public Chart {
  Q_OBJECT

 public:
  explicit GraphChart(QWidget* parent = nullptr);

  // Chart
  void setSeriesCount(int count) override;
  void setPointCount(long points) override;
  bool setYData(std::span<const float> values) override;
  bool setXData(std::span<const float> values) override;
  void setSeriesLabel(int series, std::string_view label) override;
  void setSeriesColour(int series, Rgb colour) override;
  void setAxisLabels(std::string_view x, std::string_view y) override;
  void setTitle(std::string_view title) override;
  void setBackground(Rgb colour) override;
  void showSeries(int count) override;
  void setMarkers(std::vector<ChartMarker> markers) override;
  void setPointCursor(bool on) override;
  long cursorPoint() const override { return cursorIndex_; }
  void redraw() override;

  // Events for the window: a click on marker n (1-based), a double click on the chart.
  std::function<void(std::size_t)> onMarkerClicked;
  std::function<void()> onDoubleClicked;

  // Display settings of the chart's own dialogs.
  struct SeriesLook {
    QColor colour;
    double width = 1;
    QString label;
  };
  SeriesLook seriesLook(int series) const;
  void setSeriesLook(int series, const SeriesLook& look);
  // Series whose look the user chose keep it over the window's colours.
  bool logarithmicY() const;
  void setLogarithmicY(bool on);
  bool gridShown() const;
  void setGridShown(bool on);
  bool legendShown() const;
  void setLegendShown(bool on);
  void fullView();
  int shownSeries() const { return shown_; }
  const std::vector<ChartMarker>& markers() const { return markers_; }
  // Moves the point cursor (while it is on) to point `index` (0-based) and draws it.
  void moveCursorTo(long index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void applyData();
  void drawMarkers();
  long nearestPoint(double x) const;

  static constexpr int kMaxSeries = 7;
  int seriesCount_ = 1;
  long points_ = 0;
  int shown_ = 1;
  std::vector<float> y_, x_;
  bool dataDirty_ = true;
  std::vector<ChartMarker> markers_;
  bool markersDirty_ = true;
  std::array<bool, kMaxSeries> customLook_{};
  QCPGraph* experimental_ = nullptr;
  QCPGraph* simulated_ = nullptr;
  QList<QCPItemText*> texts_;
  QCPItemTracer* cursor_ = nullptr;
  QCPItemStraightLine* cursorLine_ = nullptr;
  bool cursorOn_ = false;
  long cursorIndex_ = 0;
};

}  // namespace difral::gui
