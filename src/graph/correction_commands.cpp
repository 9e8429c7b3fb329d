// The intensity and zero corrections of the graph window: they change the raw column or the
// abscissa only, before any processing, and mark the raw data as changed.
#include <exception>
#include <functional>

#include "app/answers.h"
#include "app/session.h"
#include "app/ui.h"
#include "graph/graph_commands.h"
#include "graph/graph_state.h"
#include "pattern/check_data.h"

namespace difral {

namespace {

void correct(GraphContext& ctx, const char* prompt, double low, double high, const char* refused,
             const std::function<void(GraphState&, float)>& apply) {
  if (!ctx.state.correctionsEnabled) return;
  try {
    const auto value = answerAsSingle(ctx.ui.inputBox(prompt, kProgramName, ""));
    if (!value) return;
    if (static_cast<double>(*value) < low || static_cast<double>(*value) > high) {
      ctx.ui.inform(refused, kAppTitle);
      return;
    }
    apply(ctx.state, *value);
    ctx.state.rawChanged = true;
    refreshGraph(ctx.state, ctx.session, ctx.ui, ctx.chart);
  } catch (const std::exception&) {
  }
}

void forEachPoint(std::vector<float>& column, long n, const std::function<float(float)>& f) {
  for (long i = 1; i <= n; ++i) column[i] = f(column[i]);
}

}  // namespace

void intensityFactorCommand(GraphContext& ctx) {
  correct(ctx, "Multiply Y data with the value: ", 0, 1000, "Invalid value. Try again...",
          [](GraphState& s, float v) {
            forEachPoint(s.seriesTable.column(kRawColumn), s.points(),
                         [v](float y) { return y * v; });
          });
}

void addConstantCommand(GraphContext& ctx) {
  correct(ctx, "Add to Y the value: ", -1500, 1500,
          "Invalid value (accepted: -1500 to 1500). Try again...", [](GraphState& s, float v) {
            forEachPoint(s.seriesTable.column(kRawColumn), s.points(),
                         [v](float y) { return y + v; });
          });
}

void zeroCorrectionCommand(GraphContext& ctx) {
  correct(ctx, "Add to X the value: ", -15, 15, "Invalid value (accepted: -15 to 15). Try again...",
          [](GraphState& s, float v) {
            forEachPoint(s.abscissaTable, s.points(), [v](float x) { return x + v; });
          });
}

}  // namespace difral
