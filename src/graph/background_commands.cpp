// The "Remove background" commands of the graph window, the manual one with its selection of
// points on the chart.
#include <cmath>
#include <exception>

#include "app/answers.h"
#include "app/command_guard.h"
#include "app/session.h"
#include "app/ui.h"
#include "graph/background.h"
#include "graph/chart.h"
#include "graph/graph_commands.h"
#include "graph/graph_state.h"
#include "graph/processing_steps.h"
#include "pattern/check_data.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral {

namespace {

// Held as a std::string so that string literals can be joined to it with + in the prompts below.
const std::string kCrLf(text::kCrLf);
// The degree prompt below quotes this limit as text ("max. 100"), so the two have to be changed
// together.
constexpr std::size_t kMaxPickedPoints = 100;

// Call this only once column 5 and column 4 are written: the flag makes the refresh draw both
// columns. The subset becomes available but is not chosen, so later steps keep their present
// source until the user switches.
void backgroundDone(GraphContext& ctx) {
  ctx.state.backgroundReady = true;
  ctx.state.enableSubset(Subset::BackgroundStripped);
  refreshGraph(ctx.state, ctx.session, ctx.ui, ctx.chart);
}

// Ends the selection state: the temporary items hidden, the menus back, the cursor off.
void endSelection(GraphContext& ctx) {
  // The degree and the picked points stay in the selection, because finishManualBackground still
  // reads them after calling this.
  ctx.state.selection.active = false;
  ctx.chart.setPointCursor(false);
}

}  // namespace

void automaticBackgroundCommand(GraphContext& ctx) {
  // A cancelled box or an answer that is no number ends the command silently; a value out of
  // its range, or any other failure, ends it with the reason in the report.
  runGuarded(ctx.ui, [&ctx] {
    if (ctx.session.firstUse("background-automatic")) {
      ctx.ui.message(
          "This procedure is based on the method of Sonneveld and Visser - TNO Delft, "
          "for more details" +
              kCrLf +
              " You have to input the sampling interval (usually 20) and a broadening "
              "coefficient (usually 0.3).  These values should be changed to fit your "
              "data",
          std::string(kProgramName) + " - background", Buttons::OkCancel, Answer::Ok);
    }
    BackgroundParams params;
    const auto interval =
        answerAsSingle(ctx.ui.inputBox("enter the sampling interval <5, 50>", kProgramName, "20"));
    if (!interval) return;
    // Each value is stored and checked before the next question, so an interval out of range ends
    // the command before the curvature is asked for.
    checkSamplingInterval(params.interval = *interval);
    const auto curvature = answerAsSingle(
        ctx.ui.inputBox("enter the curvature constant <0.1, 3>", kProgramName, "0.3"));
    if (!curvature) return;
    checkCurvature(params.curvature = *curvature);
    const auto iterations = answerAsSingle(
        ctx.ui.inputBox("enter the number of iterations <1, 100>", kProgramName, "25"));
    if (!iterations) return;
    params.iterations = *iterations;
    // Unlike the manual path, no backgroundDone follows: the step itself sets the Ready flag and
    // enables the subset, which leaves just the refresh to do here.
    backgroundStep(ctx.state, params);
    refreshGraph(ctx.state, ctx.session, ctx.ui, ctx.chart);
  });
}

// Shows the number of the point about to be picked, not the count so far: with no points yet it
// reads "Set point: 1", after three "Set point: 4".
std::string setPointCaption(const GraphState& state) {
  return "Set point: " + text::plainNumber(static_cast<long>(state.selection.x.size() + 1)) +
         " <ALT+S>";
}

bool beginManualBackground(GraphContext& ctx) {
  PointSelection& sel = ctx.state.selection;
  // Starting again discards the points of an earlier selection. The selection counts as active
  // while the box is open, so every early way out below has to go through endSelection.
  sel = PointSelection{};
  sel.active = true;
  try {
    const auto degree = answerAsInteger(ctx.ui.inputBox(
        "Input the degree of the interpolation polynomial to be used (1-9)" + kCrLf +
            "Later, you have to select the points on the graph (max. 100). At least n+1 points are "
            "required, where n is the polynomial degree." +
            kCrLf + "Click on <Done> when finished.",
        std::string(kProgramName) + " - Background", "3"));
    // Degrees 1 to 9 pass; a cancelled box, an answer that is no number, 0 or 10 ends the
    // selection without a message.
    if (!degree || *degree <= 0 || *degree > 9) {
      endSelection(ctx);
      return false;
    }
    sel.degree = static_cast<int>(*degree);
    ctx.chart.setPointCursor(true);
    return true;
  } catch (const std::exception&) {
    endSelection(ctx);
    return false;
  }
}

void setBackgroundPoint(GraphContext& ctx) {
  PointSelection& sel = ctx.state.selection;
  if (!sel.active) return;
  try {
    const long q = ctx.chart.cursorPoint();
    const Pattern& pattern = ctx.session.pattern;
    // The cursor counts points from 0 and the pattern's rows from 1: cursor point 0 is row 1, and
    // nPoints - 1 is the last row. A position outside the pattern is ignored and the selection
    // goes on.
    const auto row = static_cast<std::size_t>(q + 1);
    if (q < 0 || q + 1 > pattern.nPoints || row >= pattern.xData.size() ||
        row >= pattern.yData.size())
      return;
    sel.x.push_back(pattern.xData[row]);
    sel.y.push_back(pattern.yData[row]);
    // The hundredth point runs the fit at once, as if Done had been clicked.
    if (sel.x.size() >= kMaxPickedPoints) finishManualBackground(ctx);
  } catch (const std::exception&) {
    endSelection(ctx);
  }
}

void finishManualBackground(GraphContext& ctx) {
  PointSelection& sel = ctx.state.selection;
  if (!sel.active) return;
  // Ending first means that the cursor is off however the fit turns out, and that a second Done
  // finds the selection inactive and returns.
  endSelection(ctx);
  endSilentlyOnFailure([&ctx, &sel] {
    // A polynomial of degree n has n + 1 coefficients, so degree 3 needs at least 4 points. With
    // fewer the selection is already over, and the user has to start it anew.
    if (sel.x.size() < static_cast<std::size_t>(sel.degree + 1)) {
      ctx.ui.inform("not enough data points...try again", kAppTitle);
      return;
    }
    const BackgroundPolynomial fit = fitBackground(sel.degree, sel.x, sel.y);
    if (fit.failed) {
      ctx.ui.inform("Error in the Inverse routine...", kAppTitle);
      return;
    }
    // The background is subtracted from the active subset's column. The table is written only
    // after a successful fit, so a failed one leaves earlier results as they were.
    polynomialBackground(ctx.state.seriesTable, ctx.state.abscissaTable, ctx.state.sourceColumn(),
                         fit);
    backgroundDone(ctx);
  });
}

}  // namespace difral
