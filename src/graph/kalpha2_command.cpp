// "Remove K alpha 2 " of the graph window.
#include <exception>

#include "app/answers.h"
#include "app/session.h"
#include "app/ui.h"
#include "graph/graph_commands.h"
#include "graph/graph_state.h"
#include "graph/kalpha2.h"
#include "pattern/check_data.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral {

void removeKalpha2Command(GraphContext& ctx) {
  try {
    if (ctx.session.firstUse("kalpha2")) {
      ctx.ui.inform("This procedure uses the Rachinger method for Ka2 stripping." +
                        std::string(text::kCrLf) +
                        "It is <normal> if you see meaningless fluctuations in the resulting "
                        "intensity curve, at the end of the peak. These are due to the errors in "
                        "the measurement, see a textbook of X-ray powder diffraction on "
                        "K-alpha-2 stripping. You can later apply brute force, i.e. smoothing.",
                    kAppTitle);
    }
    const auto tube =
        ctx.ui.inputBox("Input the tube you used (Cu, Cr, Mo, Fe, Co, Ag )", kProgramName, "Cu");
    const auto lines = tubeLines(tube.value_or(""));
    if (!lines) return;
    const double ratio = text::leadingNumber(
        ctx.ui.inputBox("Input the Ka2/Ka1 ratio :", kProgramName, "0.5").value_or(""));
    if (ratio < 0.01 || ratio > 0.99) {
      ctx.ui.inform("Wrong value...", kAppTitle);
      return;
    }
    const auto shift =
        answerAsInteger(ctx.ui.inputBox("Input a shift constant (0-4):", kProgramName, "0"));
    if (!shift) return;
    if (*shift < 0 || *shift > 50) {
      ctx.ui.inform("Incorrect value...", kAppTitle);
      return;
    }

    bool stripped = false;
    {
      BusyScope busy(ctx.ui);
      GraphState& state = ctx.state;
      if (state.points() < 2) return;
      const double step =
          static_cast<double>(state.abscissaTable[2]) - static_cast<double>(state.abscissaTable[1]);
      ctx.session.pattern.xStep = step;
      stripped = stripKalpha2(state.seriesTable, state.abscissaTable, state.sourceColumn(),
                              {*lines, ratio, static_cast<int>(*shift)}, step, ctx.ui);
    }
    if (!stripped) {
      ctx.ui.inform("Untrappeable error...", kAppTitle);
      return;
    }
    ctx.state.kalpha2Ready = true;
    ctx.state.enableSubset(Subset::Kalpha2Stripped);
    refreshGraph(ctx.state, ctx.session, ctx.ui, ctx.chart);
  } catch (const std::exception&) {
  }
}

}  // namespace difral
