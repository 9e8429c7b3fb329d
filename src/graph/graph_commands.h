#pragma once
// The graph window's menu commands, written against the Ui and Chart ports: each asks its
// questions, checks the answers, runs its processing step (an operation of processing_steps.h,
// which sets the Ready flag and enables the subset) and refreshes the chart. A command traps its
// own failures.
#include <cstddef>
#include <functional>
#include <string>

namespace difral {

class Chart;
struct Refusal;
class Session;
class Ui;
struct GraphState;

struct GraphContext {
  Session& session;
  Ui& ui;
  Chart& chart;
  GraphState& state;
};

// Runs a parameter check or a processing step (processing_steps.h) for a window command. A
// Refusal shows its message (OK button, title "Difral2") unless it is silent; false then.
bool stepAccepted(GraphContext& ctx, const std::function<void()>& step);
// The message of a refusal caught elsewhere, shown as stepAccepted shows it.
void showRefusal(GraphContext& ctx, const Refusal& refusal);

// "File" > "Refresh graphic".
void refreshCommand(GraphContext& ctx);

// "Smooth" > "Savitzky-Golay (parabola)", "Adjacent averaging", "Moving-Window".
void savitzkyGolayCommand(GraphContext& ctx);
void adjacentAveragingCommand(GraphContext& ctx);
void movingWindowCommand(GraphContext& ctx);

// "Remove background" > "Automatic mode ".
void automaticBackgroundCommand(GraphContext& ctx);
// "Remove background" > "Manual mode ": asks the degree and starts the selection (the point
// cursor on, the Set point and Done items shown); false when it ended at once.
bool beginManualBackground(GraphContext& ctx);
// The Set point item: takes the point under the cursor; the hundredth point ends the selection.
void setBackgroundPoint(GraphContext& ctx);
// The Done item: ends the selection and fits the background through the picked points.
void finishManualBackground(GraphContext& ctx);
// The caption of the Set point item during the selection.
std::string setPointCaption(const GraphState& state);

// "Remove K alpha 2 ".
void removeKalpha2Command(GraphContext& ctx);

// "Find peaks".
void findPeaksCommand(GraphContext& ctx);
// "Add peaks " toggled.
void toggleAddPeaksCommand(GraphContext& ctx);
// A double click on the chart.
void chartDoubleClicked(GraphContext& ctx);
// A click on marker `number` (1-based).
void markerClicked(GraphContext& ctx, std::size_t number);
// "Export peaks to " > "Ascii file <2theta values, weight>".
void exportPeaksTextCommand(GraphContext& ctx);
// "Show experimental peaks" and "Show simulated peaks (for a given cell)" toggled.
void toggleExperimentalPeaksCommand(GraphContext& ctx);
void toggleSimulatedPeaksCommand(GraphContext& ctx);

// "Apply Intensity correction factor", "Add a constant to Intensity ",
// "Apply zero correction (2 theta)".
void intensityFactorCommand(GraphContext& ctx);
void addConstantCommand(GraphContext& ctx);
void zeroCorrectionCommand(GraphContext& ctx);

}  // namespace difral
