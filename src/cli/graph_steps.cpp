#include "cli/graph_steps.h"

#include <deque>
#include <optional>

#include "cli/cli_pattern.h"
#include "graph/chart.h"
#include "graph/graph_commands.h"
#include "pattern/check_data.h"
#include "text/numbers.h"

namespace difral::cli {

const std::set<std::string> kStepOptions = {"smooth-avg", "smooth-mw", "background", "ka2",
                                            "scale",      "add",       "zero"};
const std::set<std::string> kStepFlags = {"smooth-sg"};

namespace {

// While a step runs, its input boxes are answered in order from the option's value, and any
// message it shows is its refusal.
class StepUi : public ConsoleUi {
 public:
  StepUi(ConsoleUi& outer, std::ostream& err) : ConsoleUi(err, true), outer_(outer) {}
  std::deque<std::string> answers;
  std::optional<std::string> refusal;

  void report(std::string_view text) override { outer_.report(text); }
  std::optional<std::string> inputBox(std::string_view, std::string_view,
                                      std::string_view) override {
    if (answers.empty()) return std::nullopt;
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
  Answer message(std::string_view text, std::string_view, Buttons buttons, Answer) override {
    if (!refusal) refusal = std::string(text);
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
  }

 private:
  ConsoleUi& outer_;
};

std::deque<std::string> splitCommas(const std::string& value) {
  std::deque<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = value.find(',', start);
    parts.push_back(value.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

struct GraphRun::Impl {
  NullChart chart;  // the command-line run draws nothing
  StepUi ui;
  GraphContext ctx;
  Impl(Session& session, ConsoleUi& outer, std::ostream& err, GraphState& state)
      : ui(outer, err), ctx{session, ui, chart, state} {}
};

GraphRun::GraphRun(Session& session, ConsoleUi& ui, std::ostream& err)
    : session_(session), ui_(ui), err_(err), impl_(new Impl(session, ui, err, state_)) {
  // The explanations of the first use have nobody to read them.
  for (const char* key : {"smooth-moving-window", "background-automatic", "kalpha2", "find-peaks"})
    session_.firstUse(key);
}

GraphRun::~GraphRun() { delete impl_; }

bool GraphRun::open(const std::optional<XRange>& range) {
  const auto checked = checkPattern(
      session_.pattern, kCheckX, [&range] { return range; }, ui_);
  if (checked != CheckResult::Ready) {
    printCheckFailure(checked, err_);
    err_ << "the pattern has no X values: give --start and --step\n";
    return false;
  }
  session_.pattern.haveRange = true;
  openGraph(state_, session_.pattern, impl_->chart);
  return true;
}

bool GraphRun::runStep(const std::string& name, const std::string& value) {
  GraphContext& ctx = impl_->ctx;
  StepUi& ui = impl_->ui;
  ui.refusal.reset();
  ui.answers = splitCommas(value);
  bool done = false;
  if (name == "scale" || name == "add" || name == "zero") {
    if (!state_.correctionsEnabled)
      throw UsageError("--" + name + " corrects the raw data and must come before the other steps");
    double number = 0;
    if (!text::parseNumber(value, number)) throw UsageError("--" + name + " needs a number");
    if (name == "scale") intensityFactorCommand(ctx);
    if (name == "add") addConstantCommand(ctx);
    if (name == "zero") zeroCorrectionCommand(ctx);
    done = !ui.refusal;
  } else if (name == "smooth-sg" || name == "smooth-avg" || name == "smooth-mw") {
    state_.smoothedReady = false;
    if (name == "smooth-sg") savitzkyGolayCommand(ctx);
    if (name == "smooth-avg") adjacentAveragingCommand(ctx);
    if (name == "smooth-mw") movingWindowCommand(ctx);
    done = state_.smoothedReady;
    if (done) state_.chooseSubset(Subset::Smoothed);
  } else if (name == "background") {
    state_.backgroundReady = false;
    automaticBackgroundCommand(ctx);
    done = state_.backgroundReady;
    if (done) state_.chooseSubset(Subset::BackgroundStripped);
  } else if (name == "ka2") {
    state_.kalpha2Ready = false;
    removeKalpha2Command(ctx);
    done = state_.kalpha2Ready;
    if (done) state_.chooseSubset(Subset::Kalpha2Stripped);
  }
  if (!done) {
    err_ << "--" << name << ' ' << value << ": "
         << ui.refusal.value_or("refused (an answer out of range or not a number)") << '\n';
  }
  return done;
}

bool GraphRun::runSteps(const Args& args) {
  for (const auto& [name, value] : args.ordered()) {
    if (!kStepOptions.count(name) && !kStepFlags.count(name)) continue;
    if (!runStep(name, value)) return false;
  }
  return true;
}

bool GraphRun::findPeaks(const std::string& height, const std::string& distance) {
  StepUi& ui = impl_->ui;
  ui.refusal.reset();
  ui.answers = {height, distance};
  findPeaksCommand(impl_->ctx);
  if (state_.peaksFound) return true;
  err_ << "peaks: " << ui.refusal.value_or("refused (an answer is not a number)") << '\n';
  return false;
}

void GraphRun::keepResult() {
  // Corrections made before the processing are kept too, the zero correction included.
  if (state_.rawChanged) writeRawChanges(state_, session_.pattern);
  if (state_.activeSubset != Subset::Raw) writeActiveSeries(state_, session_.pattern);
}

}  // namespace difral::cli
