#pragma once
// Reading and writing patterns for the subcommands, through the same frames as the menus.
#include <set>
#include <string>

#include "app/session.h"
#include "cli/args.h"
#include "cli/console_ui.h"
#include "pattern/check_data.h"

namespace difral::cli {

// The options every pattern-reading subcommand takes.
extern const std::set<std::string> kReadOptions;   // from, ignore
extern const std::set<std::string> kReadFlags;     // no-header, quiet
extern const std::set<std::string> kRangeOptions;  // start, step

// Applies --ignore and --no-header; returns the X range that --start and --step give.
std::optional<XRange> applyPatternOptions(const Args& args, Session& session);

// What a failed CheckData prints (the window's message), then the failure line.
void printCheckFailure(CheckResult result, std::ostream& err);

// Reads `path` with the reader `fromId` (free-xy when empty) into the session; false after
// printing the failure.
bool loadPattern(const std::string& fromId, const std::string& path, Session& session,
                 ConsoleUi& ui, std::ostream& err);

// CheckData with the writer's flags (a missing range taken from `range`), then the writer;
// false after printing the failure.
bool savePattern(const std::string& toId, const std::string& path, Session& session,
                 const std::optional<XRange>& range, ConsoleUi& ui, std::ostream& err);

}  // namespace difral::cli
