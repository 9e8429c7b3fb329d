/*
 * Draws the pattern series, their peak markers and a point cursor on a QCustomPlot. The data
 * setters only store values and raise a dirty flag; redraw() moves them into the plot. The counts
 * must be set before the values, since they decide how the flat Y array is cut into series. New
 * data resets the view, while new markers alone keep the user's zoom. Mouse and key handlers take
 * the chart's own gestures first and pass the rest to QCustomPlot.
 */
#include "gui/graph_chart.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "gui/qt_text.h"

namespace difral::gui {

namespace {

QColor qcolour(Rgb c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

GraphChart::GraphChart(QWidget* parent) : QCustomPlot(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setNoAntialiasingOnDrag(true);
  setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  // These graphs are added first so that graph(s) is series s; the two marker graphs must come
  // after them. addGraph puts a graph into the legend by itself, hence the removals.
  for (int s = 0; s < kMaxSeries; ++s) {
    QCPGraph* g = addGraph();
    g->setAdaptiveSampling(true);
    g->setVisible(s == 0);
    if (s > 0) g->removeFromLegend();
  }
  experimental_ = addGraph();
  experimental_->setLineStyle(QCPGraph::lsNone);
  experimental_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssTriangleInverted,
                                                 QColor(0, 0, 255), QColor(0, 0, 255), 9));
  experimental_->removeFromLegend();
  simulated_ = addGraph();
  simulated_->setLineStyle(QCPGraph::lsNone);
  simulated_->setScatterStyle(
      QCPScatterStyle(QCPScatterStyle::ssDiamond, QColor(255, 0, 0), QColor(255, 255, 255), 8));
  simulated_->removeFromLegend();

  cursor_ = new QCPItemTracer(this);
  cursor_->setStyle(QCPItemTracer::tsCircle);
  cursor_->setSize(10);
  cursor_->setPen(QPen(Qt::black, 1.5));
  cursor_->setVisible(false);
  cursorLine_ = new QCPItemStraightLine(this);
  cursorLine_->setPen(QPen(Qt::black, 1, Qt::DashLine));
  cursorLine_->setVisible(false);

  legend->setVisible(true);
  axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
}

void GraphChart::setSeriesCount(int count) { seriesCount_ = std::clamp(count, 1, kMaxSeries); }

void GraphChart::setPointCount(long points) { points_ = std::max(points, 0L); }

// `values` holds whole series one after another. With 2 series of 3 points it must have exactly 6
// values, and point 2 of series 1 is at 1*3+2 = 5. On a mismatch the old data stays.
bool GraphChart::setYData(std::span<const float> values) {
  if (values.size() != static_cast<std::size_t>(seriesCount_) * static_cast<std::size_t>(points_))
    return false;
  y_.assign(values.begin(), values.end());
  dataDirty_ = true;
  return true;
}

// A longer array is accepted and cut to points_; a shorter one is refused and the old X values
// stay.
bool GraphChart::setXData(std::span<const float> values) {
  if (values.size() < static_cast<std::size_t>(points_)) return false;
  // Every series shares the first series' X values.
  x_.assign(values.begin(), values.begin() + points_);
  dataDirty_ = true;
  return true;
}

// A series given its own look through setSeriesLook keeps its name; the call is then ignored, as
// in setSeriesColour.
void GraphChart::setSeriesLabel(int series, std::string_view label) {
  if (series < 0 || series >= kMaxSeries || customLook_[static_cast<std::size_t>(series)]) return;
  graph(series)->setName(qs(label));
}

void GraphChart::setSeriesColour(int series, Rgb colour) {
  if (series < 0 || series >= kMaxSeries || customLook_[static_cast<std::size_t>(series)]) return;
  QPen pen = graph(series)->pen();
  pen.setColor(qcolour(colour));
  graph(series)->setPen(pen);
}

void GraphChart::setAxisLabels(std::string_view x, std::string_view y) {
  xAxis->setLabel(qs(x));
  yAxis->setLabel(qs(y));
}

void GraphChart::setTitle(std::string_view title) {
  // An empty title takes no room above the plot.
  if (plotLayout()->rowCount() > 1) {
    plotLayout()->removeAt(0);
    plotLayout()->simplify();
  }
  if (!title.empty()) {
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, new QCPTextElement(this, qs(title)));
  }
}

// The base class name is spelled out because this overload hides the inherited ones.
void GraphChart::setBackground(Rgb colour) { QCustomPlot::setBackground(QBrush(qcolour(colour))); }

// Depends on seriesCount_, so it belongs after setSeriesCount: asking for 3 with 2 series shows
// series 0 and 1.
void GraphChart::showSeries(int count) {
  shown_ = std::clamp(count, 1, kMaxSeries);
  for (int s = 0; s < kMaxSeries; ++s) {
    const bool visible = s < shown_ && s < seriesCount_;
    graph(s)->setVisible(visible);
    if (visible)
      graph(s)->addToLegend();
    else
      graph(s)->removeFromLegend();
  }
}

void GraphChart::setMarkers(std::vector<ChartMarker> markers) {
  markers_ = std::move(markers);
  markersDirty_ = true;
}

// Graphs without enough Y or X values get an empty set, which clears what they showed before.
void GraphChart::applyData() {
  const auto n = static_cast<std::size_t>(points_);
  // QCustomPlot needs its data ordered by X; the flag spares it a sort when the order is already
  // right.
  const bool sorted = std::is_sorted(x_.begin(), x_.end());
  for (int s = 0; s < kMaxSeries; ++s) {
    QVector<QCPGraphData> data;
    if (s < seriesCount_ && y_.size() >= (static_cast<std::size_t>(s) + 1) * n && x_.size() >= n) {
      data.resize(static_cast<qsizetype>(n));
      const float* y = y_.data() + static_cast<std::size_t>(s) * n;
      for (std::size_t i = 0; i < n; ++i) data[static_cast<qsizetype>(i)] = {x_[i], y[i]};
    }
    graph(s)->data()->set(data, sorted);
  }
  dataDirty_ = false;
}

// Rebuilds every marker from markers_. Parked ones are left out, and only simulated markers carry
// a text.
void GraphChart::drawMarkers() {
  // removeItem also deletes the item, so the list must be emptied before it is filled again.
  for (QCPItemText* t : texts_) removeItem(t);
  texts_.clear();
  QVector<double> ex, ey, sx, sy;
  for (const ChartMarker& m : markers_) {
    if (m.parked()) continue;
    if (m.type == kSimulatedMarker) {
      sx.push_back(m.x);
      sy.push_back(m.y);
      if (!m.text.empty()) {
        auto* t = new QCPItemText(this);
        t->position->setCoords(m.x, m.y);
        t->setPositionAlignment(Qt::AlignBottom | Qt::AlignHCenter);
        t->setPadding(QMargins(0, 0, 0, 6));
        t->setText(qs(m.text));
        t->setColor(qcolour(m.colour));
        texts_.push_back(t);
      }
    } else {
      ex.push_back(m.x);
      ey.push_back(m.y);
    }
  }
  experimental_->setData(ex, ey);
  simulated_->setData(sx, sy);
  markersDirty_ = false;
}

// Fits X to all points and Y to the shown series, then replots. Linear example: values from 100 to
// 300 give a margin of 10 and an axis from 90 to 310. On a logarithmic axis 10 to 1000 becomes 8
// to 1500.
void GraphChart::fullView() {
  if (x_.empty()) {
    replot();
    return;
  }
  const auto [xlo, xhi] = std::minmax_element(x_.begin(), x_.end());
  double ylo = 0, yhi = 0;
  // Marks that no value has been taken yet, so the starting zeros do not count as data. If it is
  // still set on a logarithmic axis, no value was positive and the range falls back to 1 to 10.
  bool first = true;
  const auto n = static_cast<std::size_t>(points_);
  for (int s = 0; s < std::min(shown_, seriesCount_); ++s) {
    // A later series would need even more values, so the loop can end here.
    if (y_.size() < (static_cast<std::size_t>(s) + 1) * n) break;
    const float* y = y_.data() + static_cast<std::size_t>(s) * n;
    for (std::size_t i = 0; i < n; ++i) {
      if (logarithmicY() && y[i] <= 0) continue;
      if (first || y[i] < ylo) ylo = y[i];
      if (first || y[i] > yhi) yhi = y[i];
      first = false;
    }
  }
  // Markers can only raise the top, which keeps those above the curve in view.
  for (const ChartMarker& m : markers_)
    if (!m.parked()) yhi = std::max(yhi, m.y);
  const double margin = (yhi - ylo) * 0.05;
  // QCustomPlot ignores a range of zero width, so a single X value gets a width of 1; a flat Y
  // series is treated likewise below.
  xAxis->setRange(*xlo, *xhi > *xlo ? *xhi : *xlo + 1);
  if (logarithmicY())
    yAxis->setRange(first ? 1 : ylo * 0.8, first ? 10 : yhi * 1.5);
  else
    yAxis->setRange(ylo - margin, yhi > ylo ? yhi + margin : ylo + 1);
  replot();
}

void GraphChart::redraw() {
  // Read before applyData, which clears the flag.
  const bool rescale = dataDirty_;
  if (dataDirty_) applyData();
  if (markersDirty_) drawMarkers();
  if (rescale)
    fullView();
  else
    replot();
}

// `series` must be the index of an existing graph; it is not range-checked here.
GraphChart::SeriesLook GraphChart::seriesLook(int series) const {
  const QCPGraph* g = graph(series);
  return {g->pen().color(), g->pen().widthF(), g->name()};
}

// From here on the series ignores setSeriesLabel and setSeriesColour, so reloading a pattern does
// not undo the user's choice.
void GraphChart::setSeriesLook(int series, const SeriesLook& look) {
  if (series < 0 || series >= kMaxSeries) return;
  customLook_[static_cast<std::size_t>(series)] = true;
  QPen pen = graph(series)->pen();
  pen.setColor(look.colour);
  pen.setWidthF(look.width);
  graph(series)->setPen(pen);
  graph(series)->setName(look.label);
}

bool GraphChart::logarithmicY() const { return yAxis->scaleType() == QCPAxis::stLogarithmic; }

// The ticker must change with the scale so that the ticks suit it. Nothing is replotted here; the
// change shows at the next replot.
void GraphChart::setLogarithmicY(bool on) {
  yAxis->setScaleType(on ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
  if (on)
    yAxis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
  else
    yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
}

bool GraphChart::gridShown() const { return xAxis->grid()->visible(); }

void GraphChart::setGridShown(bool on) {
  xAxis->grid()->setVisible(on);
  yAxis->grid()->setVisible(on);
}

bool GraphChart::legendShown() const { return legend->visible(); }

void GraphChart::setLegendShown(bool on) { legend->setVisible(on); }

void GraphChart::setPointCursor(bool on) {
  cursorOn_ = on;
  // The cursor follows the raw data only while it is shown.
  cursor_->setGraph(on ? graph(0) : nullptr);
  cursor_->setVisible(on);
  cursorLine_->setVisible(on);
  if (on) {
    // The arrow keys reach keyPressEvent only while the chart has the focus.
    setFocus();
    // The index survives switching off, so the cursor returns to its old point, or to the last one
    // if there are now fewer.
    moveCursorTo(std::clamp(cursorIndex_, 0L, std::max(points_ - 1, 0L)));
  } else {
    replot();
  }
}

// In ascending X it searches by halves, otherwise point by point. With X values 10, 20, 30 and x =
// 15 the search lands on index 1; the left neighbour is equally near and wins, giving 0. For x =
// 31 the search runs off the end and is brought back to 2. Without data it returns 0, which
// moveCursorTo ignores.
long GraphChart::nearestPoint(double x) const {
  if (x_.empty()) return 0;
  long best = 0;
  if (std::is_sorted(x_.begin(), x_.end())) {
    const auto it = std::lower_bound(x_.begin(), x_.end(), x);
    best = static_cast<long>(it - x_.begin());
    if (best >= static_cast<long>(x_.size())) best = static_cast<long>(x_.size()) - 1;
    if (best > 0 && std::fabs(x_[best - 1] - x) <= std::fabs(x_[best] - x)) --best;
    return best;
  }
  for (long i = 1; i < static_cast<long>(x_.size()); ++i)
    if (std::fabs(x_[i] - x) < std::fabs(x_[best] - x)) best = i;
  return best;
}

// Any index is accepted and clamped to the data, so callers can step past either end.
void GraphChart::moveCursorTo(long index) {
  if (x_.empty()) return;
  cursorIndex_ = std::clamp(index, 0L, static_cast<long>(x_.size()) - 1);
  const double x = x_[static_cast<std::size_t>(cursorIndex_)];
  cursor_->setGraphKey(x);
  // Two points with the same X make the line vertical.
  cursorLine_->point1->setCoords(x, 0);
  cursorLine_->point2->setCoords(x, 1);
  replot();
}

void GraphChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPointF at = event->position();
    // With the cursor on, a left press moves it and markers are not tested; the press still goes
    // on to QCustomPlot.
    if (cursorOn_) {
      moveCursorTo(nearestPoint(xAxis->pixelToCoord(at.x())));
    } else {
      // The nearest shown marker within a few pixels of the click.
      std::size_t hit = 0;
      // Also the reach in pixels: a marker exactly 8 away still counts, and of two equally near
      // the later one wins.
      double bestDistance = 8.0;
      for (std::size_t k = 0; k < markers_.size(); ++k) {
        const ChartMarker& m = markers_[k];
        if (m.parked()) continue;
        const double dx = xAxis->coordToPixel(m.x) - at.x();
        const double dy = yAxis->coordToPixel(m.y) - at.y();
        const double d = std::hypot(dx, dy);
        if (d <= bestDistance) {
          bestDistance = d;
          // Stored from one up so that 0 can mean no hit; onMarkerClicked receives this one-based
          // number.
          hit = k + 1;
        }
      }
      if (hit && onMarkerClicked) {
        onMarkerClicked(hit);
        // Returning here keeps the press from starting a drag.
        return;
      }
      // Ctrl+drag draws a box to zoom into; a plain drag pans.
      if (event->modifiers() & Qt::ControlModifier) setSelectionRectMode(QCP::srmZoom);
    }
  }
  QCustomPlot::mousePressEvent(event);
}

void GraphChart::mouseReleaseEvent(QMouseEvent* event) {
  // The base class goes first because it finishes the zoom box; resetting the mode earlier would
  // cancel it. The reset makes the next plain drag pan again.
  QCustomPlot::mouseReleaseEvent(event);
  setSelectionRectMode(QCP::srmNone);
}

void GraphChart::wheelEvent(QWheelEvent* event) {
  // Below the plot the wheel zooms X only, left of it Y only; over the plot both.
  const QRect plot = axisRect()->rect();
  const QPointF at = event->position();
  QCPAxis* axis = nullptr;
  if (at.y() > plot.bottom() && at.x() >= plot.left() && at.x() <= plot.right())
    axis = xAxis;
  else if (at.x() < plot.left() && at.y() >= plot.top() && at.y() <= plot.bottom())
    axis = yAxis;
  if (!axis) {
    QCustomPlot::wheelEvent(event);
    return;
  }
  // One wheel notch is 120 units. With QCustomPlot's default factor of 0.85 a notch forward
  // narrows the range to 85 percent, and one back widens it by 1/0.85.
  const double steps = event->angleDelta().y() / 120.0;
  const double factor = std::pow(axisRect()->rangeZoomFactor(axis->orientation()), steps);
  // Scaling around the pointer keeps the value under it in place.
  axis->scaleRange(factor, axis->pixelToCoord(axis == xAxis ? at.x() : at.y()));
  replot();
  event->accept();
}

void GraphChart::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onDoubleClicked) {
    onDoubleClicked();
    return;
  }
  QCustomPlot::mouseDoubleClickEvent(event);
}

void GraphChart::keyPressEvent(QKeyEvent* event) {
  if (cursorOn_ && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
    const long step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    // Shift+Left at index 3 asks for -7, which moveCursorTo clamps to 0. With the cursor off the
    // arrows go to the base class.
    moveCursorTo(cursorIndex_ + (event->key() == Qt::Key_Left ? -step : step));
    return;
  }
  if (event->key() == Qt::Key_Home) {
    fullView();
    return;
  }
  QCustomPlot::keyPressEvent(event);
}

void GraphChart::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("Full view"), this, [this]() { fullView(); });
  // exec() blocks until the menu closes, so the menu can live on the stack.
  menu.exec(event->globalPos());
}

}  // namespace difral::gui
