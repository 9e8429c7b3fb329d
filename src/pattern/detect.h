#pragma once
// Choosing a file's format from what it holds: the registry's content checks first (magic
// bytes, an XML root, header keywords), then the file's extension, and for plain number
// columns the free-field readers. What `difral2 FILE`, a file dropped on the main window,
// "Other formats (auto-detect)..." and difral2-cli without --from (or with --from auto) use.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/format.h"

namespace difral {

struct Detection {
  const FormatInfo* format = nullptr;         // the chosen format; null when undecided
  std::vector<const FormatInfo*> candidates;  // when undecided: the formats it may be
  std::string_view how;                       // "content", "extension" or "columns"
};

// Chooses among the registry's readers for a file `path` whose first bytes are `head` (at most
// kContentCheckBytes of them).
Detection detectFormat(const std::filesystem::path& path, std::string_view head);
// The same for a file on disk; throws std::runtime_error when it cannot be read.
Detection detectFile(const std::filesystem::path& path);

// A format's name in messages: its caption without the "&" ("Philips UDF").
std::string formatName(const FormatInfo& format);
// The extensions (lower case, without the dot) a format's files usually have.
std::vector<std::string> formatExtensions(const FormatInfo& format);
// The usual extension of the files a writer writes ("udf"; "txt" when it has none).
std::string writerExtension(const FormatInfo& format);

// "read as Philips UDF", the line that says what was chosen.
std::string chosenLine(const Detection& detection);
// The message for an undecided file: what it may be, or that no reader knows it.
std::string undecidedMessage(const std::filesystem::path& path, const Detection& detection);

// Detects and reads a file: reports the chosen format's line, then reads it as readFormatFile
// does. The pattern, or nullopt after reporting why (the undecided message or the failure).
std::optional<Pattern> readDetectedFile(const std::filesystem::path& path, const Session& session,
                                        Ui& ui, const FormatInfo** chosen = nullptr);

}  // namespace difral
