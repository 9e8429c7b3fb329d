/*
 * Runs a format's reader or writer between the dialog and the session, turning the standard
 * exceptions of a read or a file write into report lines, so that callers see just a pattern,
 * nullopt or a bool. Opening goes from the dialog through readPatternFile to the session; saving
 * goes from checkData through the dialog to writePatternFile. During a read the reader reports
 * through HeldDoneUi, whose held line must be flushed or dropped before the frame adds its own.
 */
#include <optional>

#include "app/atomic_file.h"
#include "app/forwarding_ui.h"
#include "pattern/file_dialog.h"
#include "pattern/format.h"
#include "text/clock.h"
#include "text/lines.h"

namespace difral {

namespace {

// Passes everything on, but holds a reader's closing "Done..." line back until the read is
// known to have given points: a file that holds none is a failed read, not a done one.
class HeldDoneUi : public ForwardingUi {
 public:
  explicit HeldDoneUi(Ui& ui) : ForwardingUi(ui) {}
  void flush() {
    // The qualified call goes past this class's own report(), which would call flush() again.
    if (held_) ForwardingUi::report(*held_);
    held_.reset();
  }
  void drop() { held_.reset(); }

  void report(std::string_view text) override {
    // A held line followed by another was not the closing one, so it goes out first and the order
    // stays: "Done...", then "5 points", reach the user in that order.
    flush();
    if (text.starts_with("Done"))
      held_ = std::string(text);
    else
      ForwardingUi::report(text);
  }
  std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultText) override {
    flush();
    return ForwardingUi::inputBox(prompt, title, defaultText);
  }
  Answer message(std::string_view text, std::string_view title, Buttons buttons,
                 Answer defaultAnswer) override {
    flush();
    return ForwardingUi::message(text, title, buttons, defaultAnswer);
  }
  std::optional<std::filesystem::path> chooseFile(const FileChoice& choice) override {
    flush();
    return ForwardingUi::chooseFile(choice);
  }

 private:
  std::optional<std::string> held_;
};

void reportFileError(Ui& ui, std::string_view failure, const FileError& e) {
  // An empty failure text gives the reason alone, without a blank line before it.
  ui.report(failure.empty() ? std::string(e.what()) : failureWithReason(failure, e.what()));
}

}  // namespace

std::string failureWithReason(std::string_view failure, std::string_view reason) {
  return std::string(failure) + std::string(text::kCrLf) + std::string(reason);
}

std::optional<Pattern> readPatternFile(const ReaderInfo& reader, const std::filesystem::path& path,
                                       const Session& session, Ui& ui) {
  std::optional<BusyScope> busy;
  if (reader.busy) busy.emplace(ui);
  HeldDoneUi readerUi(ui);
  try {
    const std::string bytes = readWholeFile(path);
    // The request only views `bytes`, so the string has to live until the reader returns.
    ReadRequest request{path, bytes, session.ignoreLines, session.noHeader};
    Pattern pattern = reader.read(request, readerUi);
    if (pattern.nPoints < 1) {
      // Lines the reader reported earlier are already out; only the closing one can still be
      // withdrawn.
      readerUi.drop();
      ui.report(kNoDataText);
      return std::nullopt;
    }
    readerUi.flush();
    return pattern;
  } catch (const FormatFailure& failure) {
    // FormatFailure derives from std::runtime_error, so this handler must stay ahead of the
    // std::exception one, which would report the usual text instead. The flush keeps a held line
    // before the failure text.
    readerUi.flush();
    ui.report(failure.what());
  } catch (const FileError& e) {
    readerUi.flush();
    reportFileError(ui, reader.failure, e);
  } catch (const std::exception&) {
    readerUi.flush();
    // Some readers fail without a word.
    if (!reader.failure.empty()) ui.report(reader.failure);
  }
  return std::nullopt;
}

bool writePatternFile(const WriterInfo& writer, Session& session, const std::filesystem::path& path,
                      Ui& ui) {
  std::optional<BusyScope> busy;
  if (writer.busy) busy.emplace(ui);
  try {
    AtomicFileWriter file(path);
    WriteResult result;
    result.file = &file;
    writer.write(session.pattern, path, ui, result);
    // Whatever spill() has not handed on is still in memory: a 1000-byte file arrives here whole,
    // as a block is 262144 bytes. It must be written before commit().
    file.write(result.bytes);
    file.commit();
    for (const auto& line : result.doneLines) ui.report(line);
    return true;
  } catch (const FormatFailure& failure) {
    // No time line follows here, even when the writer sets failureTime.
    ui.report(failure.what());
  } catch (const FileError& e) {
    reportFileError(ui, writer.failure, e);
    if (writer.failureTime) ui.report(text::now());
  } catch (const std::exception&) {
    ui.report(writer.failure);
    if (writer.failureTime) ui.report(text::now());
  }
  return false;
}

WriteResult writeToMemory(const WriterInfo& writer, const Pattern& pattern,
                          const std::filesystem::path& path, Ui& ui) {
  WriteResult result;
  // With `file` left null, spill() does nothing and put() appends. There is no handler, so a
  // writer's exception reaches the caller.
  writer.write(pattern, path, ui, result);
  return result;
}

bool openCommand(const ReaderInfo& reader, Session& session, Ui& ui) {
  for (auto line : reader.intro) ui.report(line);
  session.inputFileName.clear();
  if (!getFileName(FileDialogMode::Input, session, ui)) {
    session.inputFileName.clear();
    return false;
  }
  auto pattern = readPatternFile(reader, session.inputFileName, session, ui);
  if (!pattern) return false;
  session.pattern = std::move(*pattern);
  return true;
}

void saveCommand(const WriterInfo& writer, Session& session, Ui& ui) {
  ui.report(kSeparator);
  for (auto line : writer.intro) ui.report(line);
  // Checked before the dialog, so that no file name is asked for when the data cannot be saved.
  if (!checkData(session, ui, writer.check)) return;
  if (!getFileName(FileDialogMode::Output, session, ui)) return;
  writePatternFile(writer, session, session.outputFileName, ui);
}

}  // namespace difral
