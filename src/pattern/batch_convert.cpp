/*
 * Converts a list of files in parallel, each through the same steps: read, check, write. The
 * format ids are resolved and the output paths fixed before any thread starts; workers then claim
 * inputs through a shared atomic index and each writes only to the item it claimed. The calling
 * thread meanwhile polls the progress callback and can stop further claims. Once the workers have
 * been joined, the outcomes are counted.
 */
#include "pattern/batch_convert.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

#include "app/session.h"
#include "app/ui.h"
#include "pattern/detect.h"
#include "pattern/format.h"
#include "pattern/xylib_formats.h"
#include "text/numbers.h"

namespace difral {

namespace {

// The Ui of one conversion: nobody is there to answer, so input boxes are cancelled and
// messages take their default answer; the last report line and the first message are kept,
// as they hold a failure's text.
class BatchUi : public Ui {
 public:
  std::string lastLine, firstMessage;

  void report(std::string_view text) override {
    if (!text.empty()) lastLine = text;
  }
  void setBusy(bool) override {}
  void processEvents() override {}
  std::optional<std::string> inputBox(std::string_view prompt, std::string_view,
                                      std::string_view) override {
    if (firstMessage.empty()) firstMessage = prompt;
    return std::nullopt;
  }
  Answer message(std::string_view text, std::string_view, Buttons, Answer answer) override {
    if (firstMessage.empty()) firstMessage = text;
    return answer;
  }
  std::optional<std::filesystem::path> chooseFile(const FileChoice&) override {
    return std::nullopt;
  }
  std::string clipboardText() override { return {}; }
  void setClipboardText(std::string_view) override {}
  bool progress(std::string_view, long, long) override { return true; }

  // Prefers the last report line and falls back on the first message when nothing was reported.
  std::string failure() const { return !lastLine.empty() ? lastLine : firstMessage; }
};

void convertOne(const BatchRequest& rq, const FormatInfo* reader, const FormatInfo& writer,
                BatchItem& item) {
  if (!rq.force && std::filesystem::exists(item.output)) {
    item.outcome = BatchOutcome::Skipped;
    return;
  }
  // Set in advance, so each early return below only has to supply the reason; the last line
  // changes it on success.
  item.outcome = BatchOutcome::Failed;
  // The Ui and the session belong to this call alone, so parallel conversions do not mix their
  // messages or settings.
  BatchUi ui;
  Session session;
  session.ignoreLines = rq.ignoreLines;
  session.noHeader = rq.noHeader;
  session.inputFileName = item.input.string();
  std::optional<Pattern> pattern;
  try {
    if (reader) {
      pattern = readFormatFile(*reader, item.input, session, ui);
      item.formatRead = reader->id;
    } else {
      const Detection detection = detectFile(item.input);
      if (!detection.format) {
        item.reason = undecidedMessage(item.input, detection);
        return;
      }
      // Set before reading, so a file that is recognised but cannot be read still shows its
      // format. With a given reader the id is set only once the read returns.
      item.formatRead = detection.format->id;
      pattern = readFormatFile(*detection.format, item.input, session, ui);
    }
  } catch (const std::exception& e) {
    item.reason = e.what();
    return;
  }
  if (!pattern) {
    item.reason = ui.failure();
    return;
  }
  session.pattern = std::move(*pattern);
  // Taken before the check and the write, so an item that fails there still reports its point
  // count.
  item.points = session.pattern.nPoints;
  const CheckResult checked = checkPattern(
      session.pattern, writer.writer->check, [&rq] { return rq.range; }, ui);
  if (checked != CheckResult::Ready) {
    item.reason = std::string(checkMessage(checked));
    return;
  }
  session.outputFileName = item.output.string();
  if (!writePatternFile(*writer.writer, session, item.output, ui)) {
    item.reason = ui.failure();
    return;
  }
  item.outcome = BatchOutcome::Converted;
}

}  // namespace

std::vector<std::filesystem::path> batchOutputs(const std::vector<std::filesystem::path>& inputs,
                                                const std::filesystem::path& outDir,
                                                const std::string& extension) {
  std::map<std::string, int> seen;
  std::vector<std::filesystem::path> outputs;
  outputs.reserve(inputs.size());
  for (const auto& input : inputs) {
    const std::string stem = input.stem().string();
    // Folder and extension do not count: a/scan.raw and b/scan.xy share one counter and become
    // scan.udf and scan-2.udf when the extension is udf.
    const int n = ++seen[stem];
    const std::string name = n == 1 ? stem : stem + "-" + std::to_string(n);
    outputs.push_back(outDir / (name + "." + extension));
  }
  return outputs;
}

BatchResult convertBatch(const BatchRequest& rq, const BatchProgress& progress) {
  const FormatInfo* reader = nullptr;
  if (!rq.fromId.empty() && rq.fromId != "auto") {
    reader = findFormat(rq.fromId);
    if (!reader || !reader->reader)
      throw std::invalid_argument("no reader for format id " + rq.fromId);
  }
  const FormatInfo* writer = findFormat(rq.toId);
  if (!writer || !writer->writer) throw std::invalid_argument("no writer for format id " + rq.toId);

  BatchResult result;
  const auto outputs = batchOutputs(rq.inputs, rq.outDir, writerExtension(*writer));
  // Sized once, so the workers can fill their own slots without a lock while the vector stays put.
  // An item nobody claims keeps its default outcome, Cancelled.
  result.items.resize(rq.inputs.size());
  for (std::size_t i = 0; i < rq.inputs.size(); ++i) {
    result.items[i].input = rq.inputs[i];
    result.items[i].output = outputs[i];
  }
  formats();  // the registry is built before the workers share it

  std::atomic<std::size_t> next{0}, done{0};
  std::atomic<bool> cancel{false};
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // No more workers than inputs, and at least one: 8 cores and 3 inputs give 3. For an empty list
  // the single worker finds nothing to claim.
  const unsigned workers = static_cast<unsigned>(std::min<std::size_t>(
      rq.threads ? rq.threads : cores, std::max<std::size_t>(1, rq.inputs.size())));
  {
    // Leaving this block joins the threads, so the items and the done count are final after it.
    std::vector<std::jthread> pool;
    for (unsigned w = 0; w < workers; ++w)
      pool.emplace_back([&] {
        // cancel is tested before next++, so a worker that sees it claims nothing more. done rises
        // after the body, for failed and skipped inputs as well.
        for (std::size_t i; !cancel && (i = next++) < result.items.size(); ++done) {
          BatchItem& item = result.items[i];
          // An exception leaving a thread's function would end the whole program through
          // std::terminate.
          try {
            convertOne(rq, reader, *writer, item);
          } catch (const std::exception& e) {
            // A folder that cannot be looked into, memory that runs out: this input fails.
            item.outcome = BatchOutcome::Failed;
            item.reason = e.what();
          }
        }
      });
    const std::size_t total = result.items.size();
    while (done < total) {
      if (!cancel && progress && !progress(done, total)) cancel = true;
      // After a cancel, done may never reach total, so this is the way out of the loop.
      // Conversions already running are still waited for by the join.
      if (cancel && next >= result.items.size()) break;
      if (cancel) next = result.items.size();  // no further input is started
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Reports the final count after the join; the answer no longer matters.
  if (progress) progress(done, result.items.size());
  for (const auto& item : result.items) {
    // Each comparison adds 0 or 1. Cancelled items enter none of the three sums, which may then
    // total less than the number of inputs.
    result.converted += item.outcome == BatchOutcome::Converted;
    result.skipped += item.outcome == BatchOutcome::Skipped;
    result.failed += item.outcome == BatchOutcome::Failed;
  }
  result.cancelled = cancel;
  return result;
}

std::string batchLine(const BatchItem& item) {
  std::string status;
  switch (item.outcome) {
    case BatchOutcome::Converted:
      status = "ok";
      break;
    case BatchOutcome::Skipped:
      status = "skipped: exists";
      break;
    case BatchOutcome::Failed:
      status = "failed: " + item.reason;
      break;
    case BatchOutcome::Cancelled:
      status = "skipped: cancelled";
      break;
  }
  // Zero points stands for a count not known, so an item skipped before reading shows "-" for both
  // format and points.
  const bool read = item.points > 0;
  return item.input.string() + '\t' + (item.formatRead.empty() ? "-" : item.formatRead) + '\t' +
         (read ? text::plainNumber(item.points) : std::string("-")) + '\t' + status;
}

std::string batchSummary(const BatchResult& r) {
  return text::plainNumber(r.converted) + " converted, " + text::plainNumber(r.skipped) +
         " skipped, " + text::plainNumber(r.failed) + " failed";
}

}  // namespace difral
