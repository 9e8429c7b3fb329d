// The graph window's menu bar as one table.
#include "gui/graph_window.h"

namespace difral::gui {

namespace {

// Makes a row whose item passes fn through GraphWindow::run, so the menus are synced after it. It
// takes a plain function pointer; rows that need a capture or the window itself are written out in
// full.
GraphMenuRow command(std::string menu, std::string caption, void (*fn)(GraphContext&),
                     std::string name = {}) {
  return {std::move(menu), std::move(caption), [fn](GraphWindow& w) { w.run(fn); },
          std::move(name)};
}

}  // namespace

// Builds the rows afresh on each call. The names given to some rows are the keys by which
// GraphWindow finds their actions to tick, grey or hide them, so a name changed here must change
// there too.
std::vector<GraphMenuRow> graphMenuRows() {
  std::vector<GraphMenuRow> rows;
  rows.push_back(command("File", "Refresh graphic", refreshCommand));
  rows.push_back({"File", "-"});
  // The dialogs need the window and not a GraphContext, so these rows call it directly and skip
  // run.
  rows.push_back({"File", "General Options ", [](GraphWindow& w) { w.generalOptions(); }});
  rows.push_back({"File", "Customize graph", [](GraphWindow& w) { w.customizeGraph(); }});
  rows.push_back({"File", "Export ", [](GraphWindow& w) { w.exportGraph(); }});
  rows.push_back({"File", "-"});
  rows.push_back({"File", "Close", [](GraphWindow& w) { w.close(); }});

  const std::string smooth = "Data treatment > Smooth";
  rows.push_back(command(smooth, "Savitzky-Golay (parabola)", savitzkyGolayCommand));
  rows.push_back({smooth, "-"});
  rows.push_back(command(smooth, "Adjacent averaging", adjacentAveragingCommand));
  rows.push_back(command(smooth, "Moving-Window", movingWindowCommand));
  const std::string background = "Data treatment > Remove background";
  rows.push_back(command(background, "Automatic mode ", automaticBackgroundCommand));
  rows.push_back({background, "Manual mode ", [](GraphWindow& w) {
                    w.run([](GraphContext& ctx) { beginManualBackground(ctx); });
                  }});
  rows.push_back(command("Data treatment", "Remove K alpha 2 ", removeKalpha2Command));
  rows.push_back({"Data treatment", "-"});
  rows.push_back(command("Data treatment", "Find peaks", findPeaksCommand));
  rows.push_back({"Data treatment", "Add peaks ",
                  [](GraphWindow& w) { w.run(toggleAddPeaksCommand); }, "addPeaks", true});
  // The trailing space belongs to the menu's path: syncMenus looks the submenu up by this exact
  // text.
  const std::string exportTo = "Data treatment > Export peaks to ";
  rows.push_back({exportTo, "UnitCell window (this program)",
                  [](GraphWindow& w) { w.exportPeaksToUnitCell(); }, "exportUnitCell"});
  rows.push_back({exportTo, "-"});
  rows.push_back(command(exportTo, "Ascii file <2theta values, weight>", exportPeaksTextCommand));
  // The two flags make the item checkable and ticked at first; from then on syncMenus sets the
  // tick from the state.
  rows.push_back({"Data treatment", "Show experimental peaks",
                  [](GraphWindow& w) { w.run(toggleExperimentalPeaksCommand); }, "showExperimental",
                  true, true});
  rows.push_back({"Data treatment", "Show simulated peaks (for a given cell)",
                  [](GraphWindow& w) { w.showSimulatedPeaks(); }, "showSimulated", true});
  rows.push_back({"Data treatment", "-"});
  // These three correction items carry names because syncMenus greys them together.
  rows.push_back(command("Data treatment", "Apply Intensity correction factor",
                         intensityFactorCommand, "correctFactor"));
  rows.push_back(command("Data treatment", "Add a constant to Intensity ", addConstantCommand,
                         "correctConstant"));
  rows.push_back(command("Data treatment", "Apply zero correction (2 theta)", zeroCorrectionCommand,
                         "correctZero"));

  // The number i serves as the Subset value, the caption's index and the end of the name,
  // "subset0" to "subset3". syncMenus compares the same number with the active subset, so the enum
  // and the captions must keep one order. Subset 0 starts as the chosen one.
  for (int i = 0; i < 4; ++i) {
    const auto subset = static_cast<Subset>(i);
    rows.push_back({"Active subset:", std::string(kSubsetCaptions[static_cast<std::size_t>(i)]),
                    [subset](GraphWindow& w) {
                      w.run([subset](GraphContext& ctx) { ctx.state.chooseSubset(subset); });
                    },
                    "subset" + std::to_string(i), true, i == 0});
  }

  // An empty menu path puts the item on the bar itself. buildMenus hides both items, and syncMenus
  // shows them and renews this caption while a manual background selection is active.
  rows.push_back(
      {"", "&Set Point: 1<ALT+S>", [](GraphWindow& w) { w.run(setBackgroundPoint); }, "setPoint"});
  rows.push_back(
      {"", "&Done <ALT+D>", [](GraphWindow& w) { w.run(finishManualBackground); }, "done"});
  return rows;
}

}  // namespace difral::gui
