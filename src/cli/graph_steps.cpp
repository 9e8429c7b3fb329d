/*
 * Runs the graph window's processing steps on a pattern without a window, driven by command-line
 * options. A GraphRun loads the pattern into the session, opens it as a graph on a chart that
 * draws nothing, then walks the options in order and runs one step for each step option. Smoothing
 * and stripping steps select their result as the active series in the shared GraphState, and from
 * there the next step, the peak search and the write back into the pattern go on. A malformed
 * option value leaves as a UsageError, while a step that fails is printed and reported as false.
 */
#include "cli/graph_steps.h"

#include <deque>

#include "app/answers.h"
#include "app/refusal.h"
#include "cli/cli_pattern.h"
#include "graph/chart.h"
#include "graph/processing_steps.h"

namespace difral::cli {

const std::set<std::string> kStepOptions = {"smooth-avg", "smooth-mw", "background", "ka2",
                                            "scale",      "add",       "zero"};
const std::set<std::string> kStepFlags = {"smooth-sg"};

namespace {

// An option value's comma-separated parts, read by the window's answer rules. A part that is
// missing, no number or too large for what the window's prompt takes is a usage error.
class StepValues {
 public:
  // Splits at each comma and keeps empty parts, so "5,2" gives "5" and "2", and "5," gives "5" and
  // an empty part. The test on `value` only guards the start: an empty value gives no parts at
  // all, which lets finish() pass for a step that reads none. Otherwise the loop ends at the break
  // after the last part.
  StepValues(const std::string& name, const std::string& value) : name_(name), value_(value) {
    std::size_t start = 0;
    while (!value.empty()) {
      const std::size_t comma = value.find(',', start);
      parts_.push_back(value.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  // Takes the next part off the front, so the order of the calls decides which parameter a part
  // becomes. Once the parts run out it returns nothing, as a cancelled prompt would.
  std::optional<std::string> text() {
    if (parts_.empty()) return std::nullopt;
    std::string part = std::move(parts_.front());
    parts_.pop_front();
    return part;
  }
  long integer() { return orUsage(answerAsInteger(text()), "whole numbers"); }
  float single() { return orUsage(answerAsSingle(text()), "numbers"); }
  // A part read as a number, strictly (the window's leading-number reading would take "0.5x").
  double number() { return orUsage(answerAsNumber(text()), "numbers"); }
  // Refuses parts left over once the step has read what it takes.
  void finish() const {
    if (!parts_.empty()) throw UsageError("--" + name_ + " " + value_ + ": too many parts");
  }

 private:
  template <class T>
  T orUsage(const std::optional<T>& value, const char* what) const {
    if (!value)
      throw UsageError("--" + name_ + " " + value_ + ": needs " + what +
                       " the window's prompts take, one per part");
    return *value;
  }
  std::string name_, value_;
  std::deque<std::string> parts_;
};

}  // namespace

// `valued` is a copy, so merging the shared option sets into it leaves the caller's set alone.
Args stepCommandArgs(const std::vector<std::string>& words, std::set<std::string> valued) {
  valued.insert(kReadOptions.begin(), kReadOptions.end());
  valued.insert(kRangeOptions.begin(), kRangeOptions.end());
  valued.insert(kStepOptions.begin(), kStepOptions.end());
  std::set<std::string> flags = kReadFlags;
  flags.insert(kStepFlags.begin(), kStepFlags.end());
  return Args(words, valued, flags);
}

// Owns the chart for as long as the GraphRun lives, since open() hands it to openGraph by
// reference.
struct GraphRun::Impl {
  NullChart chart;  // the command-line run draws nothing
};

GraphRun::GraphRun(Session& session, ConsoleUi& ui, std::ostream& err)
    : session_(session), ui_(ui), err_(err), impl_(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
GraphRun::~GraphRun() = default;

// The caller must have checked that there is a positional word, as the first one is taken
// unconditionally. The pattern options go into the session before the file is read, and the first
// stage that fails stops the ones after it.
bool GraphRun::readAndProcess(const Args& args, bool sayChosen) {
  range_ = applyPatternOptions(args, session_);
  return loadPattern(args.value("from").value_or(""), args.positional()[0], session_, ui_, err_,
                     sayChosen) &&
         open(range_) && runSteps(args);
}

bool GraphRun::open(const std::optional<XRange>& range) {
  // The callback stands in for the window's question about a missing X range: it answers with what
  // --start and --step gave, or with nothing.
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

// The parts of `value` are read one statement at a time because each read consumes a part.
// "--background 20,0.5,3" thus gives interval 20, curvature 0.5 and 3 iterations.
void GraphRun::runStep(const std::string& name, const std::string& value) {
  StepValues values(name, value);
  if (name == "scale" || name == "add" || name == "zero") {
    // Tested before the value is read, so a correction in the wrong place is reported as such even
    // if its number is malformed too.
    if (!state_.correctionsEnabled)
      throw UsageError("--" + name + " corrects the raw data and must come before the other steps");
    const Correction kind = name == "scale" ? Correction::IntensityFactor
                            : name == "add" ? Correction::AddConstant
                                            : Correction::ZeroShift;
    correctionStep(state_, {kind, values.single()});
  } else if (name == "smooth-sg") {
    smoothStep(state_, {.method = SmoothingMethod::SavitzkyGolay});
    // Selecting the new series is what makes the following step work on it, and keepResult() later
    // looks at this selection.
    state_.chooseSubset(Subset::Smoothed);
  } else if (name == "smooth-avg") {
    smoothStep(state_,
               {.method = SmoothingMethod::AdjacentAveraging, .halfWidth = values.integer()});
    state_.chooseSubset(Subset::Smoothed);
  } else if (name == "smooth-mw") {
    SmoothingParams params{.method = SmoothingMethod::MovingWindow};
    params.halfWidth = values.integer();
    // Checked before the degree is read, so a half-width out of range is refused ahead of a
    // missing degree.
    checkWindowHalfWidth(params.halfWidth);
    params.degree = values.integer();
    smoothStep(state_, params);
    state_.chooseSubset(Subset::Smoothed);
  } else if (name == "background") {
    BackgroundParams params;
    params.interval = values.single();
    params.curvature = values.single();
    params.iterations = values.single();
    backgroundStep(state_, params);
    state_.chooseSubset(Subset::BackgroundStripped);
  } else if (name == "ka2") {
    Kalpha2Request request;
    // A missing tube becomes an empty text and is left to checkTube to judge, unlike the numbers,
    // whose absence is a usage error at once.
    request.tube = values.text().value_or("");
    checkTube(request.tube);
    request.ratio = values.number();
    checkKalpha2Ratio(request.ratio);
    request.shift = values.integer();
    kalpha2Step(state_, session_.pattern, request, ui_);
    state_.chooseSubset(Subset::Kalpha2Stripped);
  }
  // Left-over parts are noticed only after the step has run; the UsageError then ends the whole
  // run, since runSteps passes it on.
  values.finish();
}

bool GraphRun::runSteps(const Args& args) {
  for (const auto& [name, value] : args.ordered()) {
    // The ordered options also include those for reading and for the range, which are not steps.
    if (!kStepOptions.count(name) && !kStepFlags.count(name)) continue;
    try {
      runStep(name, value);
    } catch (const Refusal& refusal) {
      err_ << "--" << name << ' ' << value << ": "
           << (refusal.silent() ? "refused (an answer out of range or not a number)"
                                : refusal.what())
           << '\n';
      // Stands ahead of the general handler so that a malformed value reaches the caller as an
      // exception and not as a printed step failure.
      return false;
    } catch (const UsageError&) {
      throw;
    } catch (const std::exception& e) {
      err_ << "--" << name << ' ' << value << ": " << e.what() << '\n';
      return false;
    }
  }
  return true;
}

// Both numbers are read before the search starts. An unreadable one throws UsageError, whereas a
// failure of the search itself is printed and gives false.
bool GraphRun::findPeaks(const std::string& height, const std::string& distance) {
  const auto minHeight = answerAsSingle(height);
  const auto minDistance = answerAsSingle(distance);
  if (!minHeight || !minDistance)
    throw UsageError("--height and --distance need numbers the window's prompts take");
  try {
    peakSearchStep(state_, {*minHeight, *minDistance});
  } catch (const std::exception& e) {
    err_ << "peaks: " << e.what() << '\n';
    return false;
  }
  return true;
}

void GraphRun::keepResult() {
  // Corrections made before the processing are kept too, the zero correction included.
  if (state_.rawChanged) writeRawChanges(state_, session_.pattern);
  // With Raw still selected there is no processed series to write.
  if (state_.activeSubset != Subset::Raw) writeActiveSeries(state_, session_.pattern);
}

}  // namespace difral::cli
