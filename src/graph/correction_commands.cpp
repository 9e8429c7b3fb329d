// The intensity and zero corrections of the graph window: they change the raw column or the
// abscissa only, before any processing, and mark the raw data as changed.
#include "app/answers.h"
#include "app/command_guard.h"
#include "app/session.h"
#include "app/ui.h"
#include "graph/graph_commands.h"
#include "graph/graph_state.h"
#include "graph/processing_steps.h"
#include "pattern/check_data.h"

namespace difral {

namespace {

// An answer that is not a number, and any failure, end the correction silently.
void correct(GraphContext& ctx, const char* prompt, Correction kind) {
  if (!ctx.state.correctionsEnabled) return;
  endSilentlyOnFailure([&] {
    const auto value = answerAsSingle(ctx.ui.inputBox(prompt, kProgramName, ""));
    if (!value) return;
    if (!stepAccepted(ctx, [&] { correctionStep(ctx.state, {kind, *value}); })) return;
    refreshGraph(ctx.state, ctx.session, ctx.ui, ctx.chart);
  });
}

}  // namespace

void intensityFactorCommand(GraphContext& ctx) {
  correct(ctx, "Multiply Y data with the value: ", Correction::IntensityFactor);
}

void addConstantCommand(GraphContext& ctx) {
  correct(ctx, "Add to Y the value: ", Correction::AddConstant);
}

void zeroCorrectionCommand(GraphContext& ctx) {
  correct(ctx, "Add to X the value: ", Correction::ZeroShift);
}

}  // namespace difral
