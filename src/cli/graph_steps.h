#pragma once
// The processing steps of difral2-cli process and peaks: the pattern is opened as the graph
// window opens it, and each step runs the window's own operation with its parameters read from
// the option's value by the window's answer rules, so the numbers, the range checks and the
// refusals are the window's.
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/session.h"
#include "cli/args.h"
#include "cli/console_ui.h"
#include "graph/graph_state.h"
#include "pattern/check_data.h"

namespace difral::cli {

// The step options, each taking a value, and the one step switch.
extern const std::set<std::string> kStepOptions;  // smooth-avg, smooth-mw, background, ka2, ...
extern const std::set<std::string> kStepFlags;    // smooth-sg

// The words of a command that reads a pattern and runs the steps: the read, range and step
// options and switches, and the command's own `valued` options.
Args stepCommandArgs(const std::vector<std::string>& words, std::set<std::string> valued);

class GraphRun {
 public:
  GraphRun(Session& session, ConsoleUi& ui, std::ostream& err);
  ~GraphRun();

  // Reads the first positional word with the read options (saying which reader was chosen
  // when `sayChosen`), opens it and runs the steps among the options; false after printing why.
  bool readAndProcess(const Args& args, bool sayChosen = true);
  // The X range that --start and --step gave.
  const std::optional<XRange>& range() const { return range_; }

  // Finds the peaks of the last result; false after printing the search's message.
  bool findPeaks(const std::string& height, const std::string& distance);
  // Writes the last result into the pattern as the window's closing does when told to keep it.
  void keepResult();

  GraphState& state() { return state_; }

 private:
  // CheckData as "&Graphic " runs it (a missing range taken from `range`), then the window's
  // opening; false after printing why.
  bool open(const std::optional<XRange>& range);
  // The steps among the options, in the order given; each works on the result of the one
  // before. False after printing the failed step's message.
  bool runSteps(const Args& args);
  // Throws the step's Refusal or failure.
  void runStep(const std::string& name, const std::string& value);

  struct Impl;
  Session& session_;
  ConsoleUi& ui_;
  std::ostream& err_;
  GraphState state_;
  std::optional<XRange> range_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace difral::cli
