/*
 * Carries patterns between files and a Session for the subcommands. applyPatternOptions puts the
 * read options into the session, loadPattern fills session.pattern from a file, and savePattern
 * checks that pattern and writes it out. The options have to be applied before loading, because
 * the reader is handed the session along with the path. A mistake in the command line is thrown as
 * UsageError, while a file that cannot be read or written gives a message on err and a null or
 * false result.
 */
#include "cli/cli_pattern.h"

#include <ostream>

#include "app/answers.h"
#include "pattern/detect.h"
#include "pattern/format.h"
#include "pattern/header_menu.h"
#include "pattern/xylib_formats.h"

namespace difral::cli {

const std::set<std::string> kReadOptions = {"from", "ignore"};
const std::set<std::string> kReadFlags = {"no-header", "quiet"};
const std::set<std::string> kRangeOptions = {"start", "step"};

std::optional<XRange> applyPatternOptions(const Args& args, Session& session) {
  if (const auto ignore = args.value("ignore")) {
    const auto lines = ignoreLinesOf(ignore);
    if (!lines)
      throw UsageError("--ignore takes a number of lines of size at most 2e9: " + *ignore);
    session.ignoreLines = *lines;
  }
  session.noHeader = args.flag("no-header");
  const auto start = args.value("start");
  const auto step = args.value("step");
  if (!start && !step) return std::nullopt;
  // Having neither option has returned above, so this catches exactly one of the two; a start
  // without a step makes no range.
  if (!start || !step) throw UsageError("--start and --step go together");
  const auto startValue = answerAsNumber(*start);
  const auto stepValue = answerAsNumber(*step);
  if (!startValue || !stepValue) throw UsageError("--start and --step need numbers");
  return XRange{*startValue, *stepValue};
}

void printCheckFailure(CheckResult result, std::ostream& err) {
  if (const auto message = checkMessage(result); !message.empty()) err << message << '\n';
}

const FormatInfo* loadPattern(const std::string& fromId, const std::string& path, Session& session,
                              ConsoleUi& ui, std::ostream& err, bool sayChosen) {
  const FormatInfo* format = nullptr;
  if (fromId.empty() || fromId == "auto") {
    Detection detection;
    try {
      detection = detectFile(path);
    } catch (const std::exception& e) {
      err << e.what() << "\nreading " << path << " failed\n";
      return nullptr;
    }
    if (!detection.format) {
      err << undecidedMessage(path, detection) << '\n';
      return nullptr;
    }
    format = detection.format;
    if (sayChosen) err << path << ": " << chosenLine(detection) << '\n';
  } else {
    format = findFormat(fromId);
    // A format can be known and still have no reader, so finding the id is not enough.
    if (!format || !format->reader) throw UsageError("no reader for format id " + fromId);
  }
  session.inputFileName = path;
  for (auto line : format->reader->intro) ui.report(line);
  auto pattern = readFormatFile(*format, path, session, ui);
  if (!pattern) {
    ui.showFailure();
    err << "reading " << path << " as " << format->id << " failed\n";
    return nullptr;
  }
  // Assigned only after a successful read; on the failure paths above this function leaves the
  // session's pattern alone.
  session.pattern = std::move(*pattern);
  return format;
}

bool savePattern(const std::string& toId, const std::string& path, Session& session,
                 const std::optional<XRange>& range, ConsoleUi& ui, std::ostream& err) {
  const FormatInfo* format = findFormat(toId);
  if (!format || !format->writer) throw UsageError("no writer for format id " + toId);
  ui.report(kSeparator);
  for (auto line : format->writer->intro) ui.report(line);
  // The callback answers with the range from the command line, which may be empty; nobody is
  // prompted for one.
  const auto checked = checkPattern(
      session.pattern, format->writer->check, [&range] { return range; }, ui);
  if (checked != CheckResult::Ready) {
    printCheckFailure(checked, err);
    err << "writing " << path << " as " << toId << " failed\n";
    return false;
  }
  // Set before the writer runs, since the writer receives the session as well as the path.
  session.outputFileName = path;
  if (!writePatternFile(*format->writer, session, path, ui)) {
    ui.showFailure();
    err << "writing " << path << " as " << toId << " failed\n";
    return false;
  }
  return true;
}

}  // namespace difral::cli
