#pragma once
// The window commands that read a file whose format the program chooses: "Other formats
// (auto-detect)..." under "&Open", `difral2 FILE`, a file dropped on the main window, and a
// file reopened from the recent files in the format it was read as. After a read the report
// shows what the file tells about the measurement.
#include <filesystem>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/ui.h"
#include "pattern/format.h"

namespace difral {

// The "&Open" item of a format: its intro, the file dialog, then the read (xylib's where ours
// refuses a file xylib reads in the same format) and the measurement; true when it read.
bool openFormatCommand(const FormatInfo& format, Session& session, Ui& ui);

// The file dialog, then openDetectedFile; null when cancelled or not read.
const FormatInfo* openDetectedCommand(Session& session, Ui& ui);

// Detects the file's format and reads it into the session: reports "NAME: read as FORMAT" and
// the measurement; an undecided file shows the message naming its candidates. The pattern is
// replaced only when the read succeeds. The format read, or null.
const FormatInfo* openDetectedFile(const std::filesystem::path& path, Session& session, Ui& ui);

// Reads the file in a known format into the session, as openDetectedFile does.
const FormatInfo* openFileAs(const FormatInfo& format, const std::filesystem::path& path,
                             Session& session, Ui& ui);

// The report lines of a measurement: "Sample: ...", "Anode: Cu" ..., only the fields the file
// had. The format is not among them: the read's own lines have named it ("read as ...").
std::vector<std::string> measurementLines(const Measurement& m);

}  // namespace difral
