/*
 * Brings a file into the session in three ways: through a format's own dialog, by detecting the
 * format from the content, or in a format already known. Each way reports the reader's intro
 * lines, calls readFormatFile, and hands the result to take(), the one place here that assigns
 * session.pattern. A read without a result therefore ends in null or false with no assignment made
 * here.
 */
#include "pattern/detect_commands.h"

#include "pattern/detect.h"
#include "pattern/file_dialog.h"
#include "pattern/xylib_formats.h"
#include "text/numbers.h"

namespace difral {

namespace {

const FormatInfo* take(std::optional<Pattern> pattern, const FormatInfo* format,
                       const std::filesystem::path& path, Session& session, Ui& ui) {
  if (!pattern) return nullptr;
  session.pattern = std::move(*pattern);
  session.inputFileName = path.string();
  // The lines come from session.pattern because *pattern has been moved from by now.
  for (const auto& line : measurementLines(session.pattern.measurement)) ui.report(line);
  return format;
}

}  // namespace

// Empty text and numbers of 0 or below count as not given: with anode "Cu", wavelength 0 and
// nothing else set, the one line is "Anode: Cu".
std::vector<std::string> measurementLines(const Measurement& m) {
  std::vector<std::string> lines;
  auto add = [&lines](std::string_view label, const std::string& value) {
    if (!value.empty()) lines.push_back(std::string(label) + value);
  };
  add("Sample: ", m.sample);
  add("Anode: ", m.anode);
  if (m.wavelength > 0) add("Wavelength: ", text::plainNumber(m.wavelength) + " A");
  add("Measured: ", m.date);
  if (m.stepTime > 0) add("Step time: ", text::plainNumber(m.stepTime) + " s");
  return lines;
}

bool openFormatCommand(const FormatInfo& format, Session& session, Ui& ui) {
  if (!format.reader) return false;
  for (auto line : format.reader->intro) ui.report(line);
  // fileChoiceFor offers this name as the dialog's initial one, so clearing it makes the dialog
  // start empty.
  session.inputFileName.clear();
  if (!getFileName(FileDialogMode::Input, session, ui)) {
    session.inputFileName.clear();
    return false;
  }
  const std::filesystem::path path = session.inputFileName;
  return take(readFormatFile(format, path, session, ui), &format, path, session, ui) != nullptr;
}

const FormatInfo* openDetectedCommand(Session& session, Ui& ui) {
  ui.report(kSeparator);
  ui.report("Other formats: the format is chosen from the file's content.");
  // Any file may be chosen, whatever its extension.
  FileChoice choice = fileChoiceFor(FileDialogMode::Input, session);
  choice.filters = parseFilterList("all files (*.*) |*.*");
  // Filters count from 1, and the list just set has a single entry, so the 4 that fileChoiceFor
  // chose for its own list no longer fits.
  choice.selectedFilter = 1;
  const auto path = ui.chooseFile(choice);
  if (!path) return nullptr;
  return openDetectedFile(*path, session, ui);
}

const FormatInfo* openDetectedFile(const std::filesystem::path& path, Session& session, Ui& ui) {
  Detection detection;
  try {
    // Only detection is guarded here; failing to decide is no exception but a null format, handled
    // below.
    detection = detectFile(path);
  } catch (const std::exception& e) {
    ui.report(failureWithReason("An error has occured.", e.what()));
    return nullptr;
  }
  if (!detection.format) {
    const std::string message = undecidedMessage(path, detection);
    ui.report(message);
    ui.inform(message);
    return nullptr;
  }
  for (auto line : detection.format->reader->intro) ui.report(line);
  ui.report(path.filename().string() + ": " + chosenLine(detection));
  return take(readFormatFile(*detection.format, path, session, ui), detection.format, path, session,
              ui);
}

const FormatInfo* openFileAs(const FormatInfo& format, const std::filesystem::path& path,
                             Session& session, Ui& ui) {
  if (!format.reader) return nullptr;
  for (auto line : format.reader->intro) ui.report(line);
  ui.report(path.filename().string() + ": read as " + formatName(format));
  return take(readFormatFile(format, path, session, ui), &format, path, session, ui);
}

}  // namespace difral
