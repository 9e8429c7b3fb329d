#include <optional>

#include "app/atomic_file.h"
#include "pattern/file_dialog.h"
#include "pattern/format.h"
#include "text/clock.h"

namespace difral {

std::optional<Pattern> readPatternFile(const ReaderInfo& reader, const std::filesystem::path& path,
                                       const Session& session, Ui& ui) {
  std::optional<BusyScope> busy;
  if (reader.busy) busy.emplace(ui);
  try {
    const FileBytes bytes(path);
    ReadRequest request{path, bytes.view(), session.ignoreLines, session.noHeader};
    return reader.read(request, ui);
  } catch (const FormatFailure& failure) {
    ui.report(failure.what());
  } catch (const std::exception&) {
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
    WriteResult result = writer.write(session.pattern, path, ui);
    writeFileAtomically(path, result.bytes);
    for (const auto& line : result.doneLines) ui.report(line);
    return true;
  } catch (const FormatFailure& failure) {
    ui.report(failure.what());
  } catch (const std::exception&) {
    ui.report(writer.failure);
    if (writer.failureTime) ui.report(text::now());
  }
  return false;
}

void openCommand(const ReaderInfo& reader, Session& session, Ui& ui) {
  for (auto line : reader.intro) ui.report(line);
  session.inputFileName.clear();
  if (!getFileName(1, session, ui)) {
    session.inputFileName.clear();
    return;
  }
  if (auto pattern = readPatternFile(reader, session.inputFileName, session, ui))
    session.pattern = std::move(*pattern);
}

void saveCommand(const WriterInfo& writer, Session& session, Ui& ui) {
  ui.report(kSeparator);
  for (auto line : writer.intro) ui.report(line);
  if (!checkData(session, ui, writer.check)) return;
  if (!getFileName(2, session, ui)) return;
  writePatternFile(writer, session, session.outputFileName, ui);
}

}  // namespace difral
