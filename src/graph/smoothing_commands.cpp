// The "Smooth" commands of the graph window.
#include <exception>

#include "app/answers.h"
#include "app/session.h"
#include "app/ui.h"
#include "graph/graph_commands.h"
#include "graph/graph_state.h"
#include "graph/smoothing.h"
#include "pattern/check_data.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral {

namespace {

const std::string kCrLf(text::kCrLf);

void smoothed(GraphContext& ctx) {
  ctx.state.smoothedReady = true;
  ctx.state.enableSubset(Subset::Smoothed);
  refreshGraph(ctx.state, ctx.session, ctx.ui, ctx.chart);
}

}  // namespace

void refreshCommand(GraphContext& ctx) {
  try {
    refreshGraph(ctx.state, ctx.session, ctx.ui, ctx.chart);
  } catch (const std::exception&) {
    ctx.chart.redraw();
  }
}

void savitzkyGolayCommand(GraphContext& ctx) {
  try {
    {
      BusyScope busy(ctx.ui);
      savitzkyGolay(ctx.state.seriesTable, ctx.state.sourceColumn());
    }
    smoothed(ctx);
  } catch (const std::exception&) {
    ctx.state.smoothedReady = false;
  }
}

void adjacentAveragingCommand(GraphContext& ctx) {
  try {
    const auto n = answerAsInteger(
        ctx.ui.inputBox("How many points <on each side> to be used for averaging (1-9)? " + kCrLf +
                            "<warning: too many will flat out the peaks>",
                        "Difral-Smooth adjacent", "1"));
    if (!n) return;
    if (*n <= 0 || *n > 9) {
      ctx.ui.inform("Accepted values: 1 to 9. Try again...", kAppTitle);
      return;
    }
    adjacentAverage(ctx.state.seriesTable, ctx.state.sourceColumn(), static_cast<int>(*n));
    smoothed(ctx);
  } catch (const std::exception&) {
  }
}

void movingWindowCommand(GraphContext& ctx) {
  static const std::string kKey = "smooth-moving-window";
  try {
    if (ctx.session.firstUse(kKey)) {
      const Answer a = ctx.ui.message(
          "Warning :This routine does not work well on some datasets (it depends on the peaks "
          "width)." +
              kCrLf +
              "Smooth the data applying a p-degree polynomial interpolation (p=1 to 6) over 2*n+1 "
              "points. N points will be considered to both the left and the right of the point "
              "to be corrected. You have to choose N and P; take care in choosing these values "
              "to avoid 'massaging' the data. " +
              kCrLf + "Depending on how many data you have this procedure may be very slow.",
          std::string(kProgramName) + " - smooth", Buttons::OkCancel, Answer::Ok);
      if (a == Answer::Cancel) {
        ctx.session.forgetUse(kKey);
        return;
      }
    }
    const auto n = answerAsInteger(ctx.ui.inputBox(
        "How many points to be used for smooth (n= 1 to 15) ?", "Difral-Smooth ", "2"));
    if (!n) return;
    if (*n <= 0 || *n > 15) {
      ctx.ui.inform("Accepted values: 1 to 15. Try again...", kAppTitle);
      return;
    }
    const long m = 2 * *n + 1;
    const auto p = answerAsInteger(ctx.ui.inputBox("Input the polynomial degree to be used over " +
                                                       text::plainNumber(m) + " points (p=1 to 6)",
                                                   "Difral-Smooth ", "2"));
    if (!p) return;
    if (*p <= 0 || *p > 6) {
      ctx.ui.inform("Accepted values 1 to 6. Try again...", kAppTitle);
      return;
    }
    if (m + 1 < *p) {
      ctx.ui.inform("Not enough points for this polynomial. Try again...", kAppTitle);
      return;
    }
    const long total = ctx.state.points();
    MovingWindowResult result;
    {
      BusyScope busy(ctx.ui);
      // Events run between points (every few hundred, so the loop stays fast), and the user
      // may stop the work; the points done keep their new values.
      result =
          movingWindow(ctx.state.seriesTable, ctx.state.abscissaTable, ctx.state.sourceColumn(),
                       static_cast<int>(*n), static_cast<int>(*p), [&ctx, total](long k) {
                         return k % 512 != 0 || ctx.ui.progress("Moving-Window", k, total);
                       });
      ctx.ui.progress("Moving-Window", total, total);
    }
    if (result == MovingWindowResult::FitFailed)
      ctx.ui.inform("error in polynomial calculation, abort...", kAppTitle);
    if (result != MovingWindowResult::Done) return;
    smoothed(ctx);
  } catch (const std::exception&) {
  }
}

}  // namespace difral
