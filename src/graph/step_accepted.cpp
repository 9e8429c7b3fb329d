/*
 * Runs a step and turns a Refusal it throws into a message, unless it is silent, and a false
 * result; other exceptions pass through.
 */
#include "app/refusal.h"
#include "app/ui.h"
#include "graph/graph_commands.h"
#include "pattern/check_data.h"

namespace difral {

void showRefusal(GraphContext& ctx, const Refusal& refusal) {
  if (!refusal.silent()) ctx.ui.inform(refusal.what(), kAppTitle);
}

bool stepAccepted(GraphContext& ctx, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const Refusal& refusal) {
    showRefusal(ctx, refusal);
    return false;
  }
}

}  // namespace difral
