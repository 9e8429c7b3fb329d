// The "Smooth" commands of the graph window. An answer that is not a number, and any failure
// of the steps other than their refusals, end a command without a word.
#include <optional>

#include "app/answers.h"
#include "app/command_guard.h"
#include "app/session.h"
#include "app/ui.h"
#include "graph/graph_commands.h"
#include "graph/graph_state.h"
#include "graph/processing_steps.h"
#include "pattern/check_data.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral {

namespace {

// Held as a std::string so the prompts below can join it to string literals with +.
const std::string kCrLf(text::kCrLf);

void refresh(GraphContext& ctx) { refreshGraph(ctx.state, ctx.session, ctx.ui, ctx.chart); }

}  // namespace

void refreshCommand(GraphContext& ctx) {
  // A failed refresh ends with the chart redrawn.
  if (!endSilentlyOnFailure([&ctx] { refresh(ctx); })) ctx.chart.redraw();
}

// Asks nothing, so no refusal is turned into a message here: whatever smoothStep throws goes to
// endSilentlyOnFailure and skips the refresh.
void savitzkyGolayCommand(GraphContext& ctx) {
  endSilentlyOnFailure([&ctx] {
    {
      // The inner block ends the busy state before the refresh, and also when the step throws.
      BusyScope busy(ctx.ui);
      smoothStep(ctx.state, {.method = SmoothingMethod::SavitzkyGolay});
    }
    refresh(ctx);
  });
}

void adjacentAveragingCommand(GraphContext& ctx) {
  endSilentlyOnFailure([&ctx] {
    const auto n = answerAsInteger(
        ctx.ui.inputBox("How many points <on each side> to be used for averaging (1-9)? " + kCrLf +
                            "<warning: too many will flat out the peaks>",
                        "Difral-Smooth adjacent", "1"));
    if (!n) return;
    const SmoothingParams params{.method = SmoothingMethod::AdjacentAveraging, .halfWidth = *n};
    // A refused half width has already been shown by stepAccepted, and the graph is left undrawn
    // because the step did not go through.
    if (!stepAccepted(ctx, [&] { smoothStep(ctx.state, params); })) return;
    refresh(ctx);
  });
}

// Checks each answer before asking for the next one, then runs the step with progress. A cancelled
// box or a refused value ends the command before smoothStep is reached.
void movingWindowCommand(GraphContext& ctx) {
  static const std::string kKey = "smooth-moving-window";
  endSilentlyOnFailure([&ctx] {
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
        // Cancel takes the use back, so the warning comes up again the next time the command is
        // chosen.
        ctx.session.forgetUse(kKey);
        return;
      }
    }
    const auto n = answerAsInteger(ctx.ui.inputBox(
        "How many points to be used for smooth (n= 1 to 15) ?", "Difral-Smooth ", "2"));
    // The half width must pass before the degree is asked for, because the next prompt quotes the
    // window size: n = 2 gives 2*2+1 = 5 points.
    if (!n || !stepAccepted(ctx, [&] { checkWindowHalfWidth(*n); })) return;
    const auto p =
        answerAsInteger(ctx.ui.inputBox("Input the polynomial degree to be used over " +
                                            text::plainNumber(2 * *n + 1) + " points (p=1 to 6)",
                                        "Difral-Smooth ", "2"));
    if (!p || !stepAccepted(ctx, [&] { checkWindowDegree(*n, *p); })) return;
    const SmoothingParams params{
        .method = SmoothingMethod::MovingWindow, .halfWidth = *n, .degree = *p};
    const long total = ctx.state.points();
    bool finished = false;
    // The refusal is kept here and shown after the block, so the message comes up once the busy
    // state and the progress display have ended.
    std::optional<Refusal> fitFailed;
    {
      BusyScope busy(ctx.ui);
      // Events run between points (every few hundred, so the loop stays fast), and the user
      // may stop the work; the points done keep their new values.
      try {
        // The call for k = 511 returns true at once; k = 512 reports progress, and a false answer
        // from there stops the work. If smoothStep throws, nothing is assigned and `finished`
        // stays false.
        finished = smoothStep(ctx.state, params, [&ctx, total](long k) {
          return k % 512 != 0 || ctx.ui.progress("Moving-Window", k, total);
        });
      } catch (const Refusal& refusal) {
        fitFailed = refusal;
      }
      // Reached after a finished, a stopped and a refused run alike, since the refusal is caught
      // above.
      ctx.ui.progress("Moving-Window", total, total);
    }
    if (fitFailed) showRefusal(ctx, *fitFailed);
    if (finished) refresh(ctx);
  });
}

}  // namespace difral
