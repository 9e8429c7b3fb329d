#pragma once
// The reader and writer frames that every pattern format shares, and the format registry.
//
// A reader gets the whole file and the header settings and returns the pattern it read; it
// reports its own lines ("Done..." included) and throws on failure. The frame chooses the
// file, reports the reader's failure text, and replaces the session's pattern only when the
// read succeeded. A writer gets the checked pattern and the chosen path, reports its file-name
// lines and puts the bytes and its success lines in a WriteResult; the frame writes the bytes
// safely.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/atomic_file.h"
#include "app/session.h"
#include "app/ui.h"
#include "pattern/check_data.h"

namespace difral {

// A failure whose report text differs from the format's usual failure text.
struct FormatFailure : std::runtime_error {
  explicit FormatFailure(const std::string& reportText) : std::runtime_error(reportText) {}
};

struct ReadRequest {
  std::filesystem::path path;
  std::string_view bytes;  // the whole file
  long ignoreLines = 0;    // leading lines to skip (a negative count skips none)
  bool noHeader = false;   // "I don't have a header" is checked
};

struct ReaderInfo {
  std::vector<std::string_view> intro;  // report lines before the file dialog
  Pattern (*read)(const ReadRequest&, Ui&);
  std::string_view failure;  // the usual failure text
  bool busy = false;         // shows the busy pointer while reading
};

// What a writer makes. It appends the file's bytes to `bytes`; a writer of one line a point calls
// spill() after each line, which hands a full block on to the file, so that a large file is never
// whole in memory. Without a file (a writer called alone) `bytes` keeps everything.
struct WriteResult {
  static constexpr std::size_t kBlock = std::size_t{1} << 18;

  std::string bytes;
  std::vector<std::string> doneLines;  // reported once the file is in place
  AtomicFileWriter* file = nullptr;

  void spill() {
    if (file && bytes.size() >= kBlock) {
      file->write(bytes);
      bytes.clear();
    }
  }
  // A block the writer built itself: straight to the file when nothing waits before it.
  void put(std::string_view block) {
    if (file && bytes.empty()) {
      file->write(block);
      return;
    }
    bytes.append(block);
    spill();
  }
};

struct WriterInfo {
  std::vector<std::string_view> intro;  // report lines after the separator, before CheckData
  CheckFlags check;
  void (*write)(const Pattern&, const std::filesystem::path&, Ui&, WriteResult&);
  std::string_view failure = "An error has occured.";
  bool busy = false;
  bool failureTime = false;  // the failure text is followed by a line with the time
};

// Other: read through "Other formats (auto-detect)..." and difral2-cli, without a menu item.
enum class OpenGroup { Main, Line, Free, Binary, Other };
enum class SaveGroup { Main, Plot };

// How many leading bytes of a file a content check is given.
inline constexpr std::size_t kContentCheckBytes = 4096;

// Says whether a file is of a format from its first bytes alone. `head` is the start of the
// file as it is on disk: its first kContentCheckBytes bytes, or the whole file when it is
// shorter (so a head shorter than kContentCheckBytes is the complete file). Any line end may
// appear. A check looks for what every file of its format holds (magic bytes, keyword lines,
// the fixed shape of a header) and answers false when unsure; it never throws.
using ContentCheck = bool (*)(std::string_view head);

// One row of the registry. Each format's source defines its rows (`kUdfFormat` ...), and
// format_registry.cpp lists them in menu order.
struct FormatInfo {
  std::string_view id;
  std::string_view openCaption{};      // under "&Open"; empty when the format is not read
  std::string_view saveCaption{};      // under "&Save as"; empty when the format is not written
  const ReaderInfo* reader = nullptr;  // null until the format is built: its item is disabled
  const WriterInfo* writer = nullptr;
  ContentCheck looksLike = nullptr;  // null where the content tells nothing (plain columns)
  OpenGroup openGroup = OpenGroup::Main;
  SaveGroup saveGroup = SaveGroup::Main;
};

// Other names a format is known by (the usual file extension or family name).
struct FormatAlias {
  std::string_view alias;
  std::string_view id;
};

// Every format, in menu order.
const std::vector<FormatInfo>& formats();
const std::vector<FormatAlias>& formatAliases();
// The row of an id or an alias.
const FormatInfo* findFormat(std::string_view id);

// Reported in place of "Done..." when a read gives no point; the loaded pattern stays.
inline constexpr std::string_view kNoDataText = "The file holds no data.";

// A trap's fixed failure line with the reason (which file, the system's message) on the next
// line, as one report entry so that a console shows both.
std::string failureWithReason(std::string_view failure, std::string_view reason);

// The whole read of a file without the dialog: the pattern, or nullopt after reporting the
// failure. Used by the menu commands and by the command-line tool.
std::optional<Pattern> readPatternFile(const ReaderInfo& reader, const std::filesystem::path& path,
                                       const Session& session, Ui& ui);
// The whole write of a checked pattern without the dialog: the writer and the safe replace;
// false after reporting the failure.
bool writePatternFile(const WriterInfo& writer, Session& session, const std::filesystem::path& path,
                      Ui& ui);

// What a writer makes of the pattern, all kept in memory, with no file written.
WriteResult writeToMemory(const WriterInfo& writer, const Pattern& pattern,
                          const std::filesystem::path& path, Ui& ui);

// The "&Open" and "&Save as" commands of a format.
// openCommand is true when a file was read.
bool openCommand(const ReaderInfo& reader, Session& session, Ui& ui);
void saveCommand(const WriterInfo& writer, Session& session, Ui& ui);

}  // namespace difral
