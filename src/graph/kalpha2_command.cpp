// "Remove K alpha 2 " of the graph window.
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

// Asks for the tube, the ratio and the shift in turn, checks each answer before the next question,
// then runs kalpha2Step on the collected request.
void removeKalpha2Command(GraphContext& ctx) {
  // A tube not in the table, a shift that is not a number and any other failure end the
  // command silently.
  endSilentlyOnFailure([&ctx] {
    if (ctx.session.firstUse("kalpha2")) {
      ctx.ui.inform("This procedure uses the Rachinger method for Ka2 stripping." +
                        std::string(text::kCrLf) +
                        "It is <normal> if you see meaningless fluctuations in the resulting "
                        "intensity curve, at the end of the peak. These are due to the errors in "
                        "the measurement, see a textbook of X-ray powder diffraction on "
                        "K-alpha-2 stripping. You can later apply brute force, i.e. smoothing.",
                    kAppTitle);
    }
    Kalpha2Request request;
    // A box without an answer gives an empty tube name, which goes through the same check as a
    // typed one.
    request.tube =
        ctx.ui.inputBox("Input the tube you used (Cu, Cr, Mo, Fe, Co, Ag )", kProgramName, "Cu")
            .value_or("");
    // Stands outside stepAccepted, so its Refusal, which has an empty message, leaves the lambda
    // instead of being shown.
    checkTube(request.tube);
    request.ratio = text::leadingNumber(
        ctx.ui.inputBox("Input the Ka2/Ka1 ratio :", kProgramName, "0.5").value_or(""));
    if (!stepAccepted(ctx, [&] { checkKalpha2Ratio(request.ratio); })) return;
    const auto shift =
        answerAsInteger(ctx.ui.inputBox("Input a shift constant (0-4):", kProgramName, "0"));
    // The test of shift comes first because *shift may be read only when the answer held a number.
    if (!shift || !stepAccepted(ctx, [&] { checkKalpha2Shift(*shift); })) return;
    request.shift = *shift;
    std::optional<Refusal> failed;
    {
      BusyScope busy(ctx.ui);
      try {
        kalpha2Step(ctx.state, ctx.session.pattern, request, ctx.ui);
      } catch (const Refusal& refusal) {
        // The refusal is kept and shown after the block, so BusyScope has already been destroyed
        // when the message appears.
        failed = refusal;
      }
    }
    if (failed) return showRefusal(ctx, *failed);
    // Reached only when the step succeeded.
    refreshGraph(ctx.state, ctx.session, ctx.ui, ctx.chart);
  });
}

}  // namespace difral
