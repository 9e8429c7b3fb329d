// Drawing seven series of 1,000,000 points on the graph window's chart, against the same chart
// with seven series of 1,000 points. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <memory>

#include "gui/graph_chart.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "graph_chart_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication a(argc, argv);
  return a;
}

std::unique_ptr<difral::gui::GraphChart> chartWith(long points) {
  app();
  auto chart = std::make_unique<difral::gui::GraphChart>();
  chart->resize(1200, 700);
  chart->setSeriesCount(7);
  chart->setPointCount(points);
  std::vector<float> x(static_cast<std::size_t>(points) * 7), y(x.size());
  for (int s = 0; s < 7; ++s)
    for (long i = 0; i < points; ++i) {
      const auto k = static_cast<std::size_t>(s * points + i);
      x[k] = 5.0f + 100.0f * static_cast<float>(i) / static_cast<float>(points);
      y[k] = static_cast<float>(1000 * s + 500 * std::sin(i * 0.001) + 100 * std::sin(i * 1.7));
    }
  chart->setYData(y);
  chart->setXData(x);
  chart->showSeries(7);
  chart->show();
  chart->redraw();
  return chart;
}

void replot(benchmark::State& state) {
  auto chart = chartWith(state.range(0));
  for (auto _ : state) chart->replot(QCustomPlot::rpImmediateRefresh);
}
BENCHMARK(replot)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Panning: the visible range moves and everything is drawn again.
void pan(benchmark::State& state) {
  auto chart = chartWith(state.range(0));
  chart->xAxis->setRange(40, 50);
  for (auto _ : state) {
    chart->xAxis->moveRange(0.1);
    chart->replot(QCustomPlot::rpImmediateRefresh);
  }
}
BENCHMARK(pan)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A whole refresh's hand-over: seven series of data into the chart.
void handOver(benchmark::State& state) {
  auto chart = chartWith(state.range(0));
  const auto n = static_cast<std::size_t>(state.range(0)) * 7;
  std::vector<float> x(n, 1), y(n, 2);
  for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<float>(i % state.range(0));
  for (auto _ : state) {
    chart->setYData(y);
    chart->setXData(x);
    chart->redraw();
  }
}
BENCHMARK(handOver)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
