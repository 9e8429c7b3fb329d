// The peak list commands of the graph window: the search, adding and removing peaks by hand,
// the text export and the two marker switches.
#include <exception>

#include "app/answers.h"
#include "app/atomic_file.h"
#include "app/command_guard.h"
#include "app/refusal.h"
#include "app/session.h"
#include "app/ui.h"
#include "graph/graph_commands.h"
#include "graph/graph_state.h"
#include "graph/processing_steps.h"
#include "pattern/check_data.h"
#include "pattern/file_dialog.h"
#include "text/clock.h"
#include "text/lines.h"

namespace difral {

namespace {

const std::string kPeakHuntTitle = std::string(kProgramName) + "-peak hunt";
const std::string kInsertTitle = std::string(kProgramName) + " - Insert peak";

// A search that stops: its message, the error trap line with the reason on the next line (the
// message's text or the failure's description), the list left empty.
void searchStopped(GraphContext& ctx, const std::exception* failure) {
  // A null failure, passed when an answer was not usable, gives a null refusal here, so that case
  // shows no message.
  const auto* refusal = dynamic_cast<const Refusal*>(failure);
  if (refusal) showRefusal(ctx, *refusal);
  // The list and its flag are reset together, so that peaksFound does not stay true over an empty
  // list.
  ctx.state.peaks.clear();
  ctx.state.peaksFound = false;
  ctx.ui.report(text::now() + "  - here is the error trap routine in mnuGraphPeaks.");
  // Only a failure with text adds a second line; a Refusal with an empty message leaves just the
  // trap line.
  if (failure && *failure->what()) ctx.ui.report(failure->what());
  // An exception from the search skips the setBusy(false) in findPeaksCommand, so the busy state
  // ends here. The call is also made when a question failed before the busy state began.
  ctx.ui.setBusy(false);
}

}  // namespace

// Drops the old peaks, asks for the two limits and runs the search. Unusable answers and
// exceptions both end in searchStopped. Since the list is cleared before the first question,
// abandoning the dialog also loses the earlier peaks, including those added by hand.
void findPeaksCommand(GraphContext& ctx) {
  GraphState& state = ctx.state;
  state.peaksFound = false;
  state.peaks.clear();
  try {
    if (ctx.session.firstUse("find-peaks")) {
      ctx.ui.inform(
          "If you use this function on noisy data or with high curvature background you will get "
          "too many peaks.  Smooth and/or remove the background before attempting a peak hunt (it "
          "is however rather sensitive to the data quality)." +
              std::string(text::kCrLf) +
              "This routine uses the second derivative to determine the peak position. You need "
              "to input two parameters: minimum intensity in % and minimum width (in deg., "
              "2theta)",
          kAppTitle);
    }
    const auto height = answerAsSingle(ctx.ui.inputBox(
        " Input the the minimum height for a peak to be considered (given in percent)",
        kPeakHuntTitle, "2"));
    if (!height) return searchStopped(ctx, nullptr);
    // Checked here as well as in peakSearchStep, so a bad height is refused before the distance is
    // asked for.
    checkPeakHeight(*height);
    const auto distance = answerAsSingle(ctx.ui.inputBox(
        " Input the the minimum distance between peaks (2theta)", kPeakHuntTitle, "0.2"));
    if (!distance) return searchStopped(ctx, nullptr);
    checkPeakDistance(*distance);

    // Set only after both questions, so the input boxes are not shown in the busy state.
    ctx.ui.setBusy(true);
    peakSearchStep(state, {*height, *distance});
    refreshGraph(state, ctx.session, ctx.ui, ctx.chart);
    ctx.ui.setBusy(false);
  } catch (const std::exception& failure) {
    searchStopped(ctx, &failure);
  }
}

void toggleAddPeaksCommand(GraphContext& ctx) {
  if (ctx.session.firstUse("add-peaks"))
    ctx.ui.inform(
        "You can manually add peaks on the graph (if you already searched them automatically). "
        "When this menu is Checked, a double click on the graph adds a new peak. However, if you "
        "automatically search the peaks these values will be lost.",
        kAppTitle);
  // Only the flag changes; chartDoubleClicked reads it to decide whether a double click may add a
  // peak.
  ctx.state.addPeaks = !ctx.state.addPeaks;
}

void chartDoubleClicked(GraphContext& ctx) {
  GraphState& state = ctx.state;
  // Without at least one point there is no row 1 and no last row for the range test below to read.
  if (!state.addPeaks || state.points() < 1) return;
  // An answer that is not a number ends the insertion without a message.
  endSilentlyOnFailure([&ctx, &state] {
    if (ctx.ui.message("Do you want to add a peak ?", kProgramName, Buttons::YesNo, Answer::Yes) !=
        Answer::Yes)
      return;
    const auto position = answerAsSingle(ctx.ui.inputBox(
        "Enter the 2theta value at which you want to insert the peak:", kInsertTitle, ""));
    if (!position) return;
    // The ends are included: with abscissas from 10 to 80, both 10 and 80 are accepted, while 9.99
    // ends the insertion without a message. Row 0 is unused, so the range starts at row 1.
    if (*position < state.abscissaTable[1] || *position > state.abscissaTable[state.points()])
      return;
    const auto height = answerAsSingle(ctx.ui.inputBox(
        "Enter the Y position where you'd like to see the marker ", kInsertTitle, ""));
    if (!height) return;
    // The height is taken as typed and is not compared with the curve; it only places the marker.
    insertPeak(state.peaks, *position, *height);
    refreshGraph(state, ctx.session, ctx.ui, ctx.chart);
  });
}

void markerClicked(GraphContext& ctx, std::size_t number) {
  GraphState& state = ctx.state;
  // The number is 1-based, so 0 is refused as well as anything beyond the list.
  if (state.peaks.empty() || number < 1 || number > state.peaks.size()) return;
  endSilentlyOnFailure([&ctx, &state, number] {
    if (ctx.ui.message("Do you want to remove this peak ?", kProgramName, Buttons::YesNo,
                       Answer::Yes) != Answer::Yes)
      return;
    // The returned bool can be ignored because the number was checked against the list above.
    removePeak(state.peaks, number);
    refreshGraph(state, ctx.session, ctx.ui, ctx.chart);
  });
}

void exportPeaksTextCommand(GraphContext& ctx) {
  const PeakList& peaks = ctx.state.peaks;
  // A list with a single peak is not exported; at least two are needed.
  if (peaks.size() < 2) return;
  // Every failure of the text export ends it silently.
  endSilentlyOnFailure([&ctx, &peaks] {
    // Answering No does not cancel the export, it only leaves out the height column.
    const bool withHeights =
        ctx.ui.message("Do you want to export the peak intensity also ?", kProgramName,
                       Buttons::YesNo, Answer::Yes) == Answer::Yes;
    if (!getFileName(FileDialogMode::Output, ctx.session, ctx.ui)) return;
    // The whole text is built before writeFileAtomically is entered, so a failure while formatting
    // happens before the file is touched.
    writeFileAtomically(ctx.session.outputFileName, peakListText(peaks, withHeights, text::now()));
  });
}

// Flips the display flag and refreshes; the peak list itself is not changed, so switching back
// needs no new search.
void toggleExperimentalPeaksCommand(GraphContext& ctx) {
  ctx.state.showExperimentalPeaks = !ctx.state.showExperimentalPeaks;
  refreshCommand(ctx);
}

void toggleSimulatedPeaksCommand(GraphContext& ctx) {
  ctx.state.showSimulatedPeaks = !ctx.state.showSimulatedPeaks;
  refreshCommand(ctx);
}

}  // namespace difral
