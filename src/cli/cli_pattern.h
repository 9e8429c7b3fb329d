#pragma once
// Reading and writing patterns for the subcommands, through the same frames as the menus.
#include <set>
#include <string>

#include "app/session.h"
#include "cli/args.h"
#include "cli/console_ui.h"
#include "pattern/check_data.h"
#include "pattern/format.h"

namespace difral::cli {

// The options every pattern-reading subcommand takes.
extern const std::set<std::string> kReadOptions;   // from, ignore
extern const std::set<std::string> kReadFlags;     // no-header, quiet
extern const std::set<std::string> kRangeOptions;  // start, step

// Applies --ignore and --no-header; returns the X range that --start and --step give.
std::optional<XRange> applyPatternOptions(const Args& args, Session& session);

// What a failed CheckData prints (the window's message), then the failure line.
void printCheckFailure(CheckResult result, std::ostream& err);

// Reads `path` into the session with the reader `fromId`, or, when it is empty or "auto", with
// the reader detection chooses (saying which on `err` when `sayChosen`); a reader that refuses
// the file hands it to xylib where xylib reads that format. The format read, or null after
// printing the failure.
const FormatInfo* loadPattern(const std::string& fromId, const std::string& path, Session& session,
                              ConsoleUi& ui, std::ostream& err, bool sayChosen = true);

// CheckData with the writer's flags (a missing range taken from `range`), then the writer;
// false after printing the failure.
bool savePattern(const std::string& toId, const std::string& path, Session& session,
                 const std::optional<XRange>& range, ConsoleUi& ui, std::ostream& err);

}  // namespace difral::cli
