#pragma once
// The "Header" menu: whether input files have header lines, and how many lines to skip.
#include <optional>
#include <string>

#include "app/session.h"
#include "app/ui.h"

namespace difral {

// "I &don't have a header": flips the check; returns the new check state.
bool toggleNoHeader(Session& session, Ui& ui);

// "&Ignore first: none": asks how many lines to skip; returns the item's new caption.
std::string askIgnoreLines(Session& session, Ui& ui);

// The skip count of an answer to "How many lines want to ignore ?": a finite number of size at
// most 2e9, rounded with halves to even; nothing for any other answer.
std::optional<long> ignoreLinesOf(const std::optional<std::string>& answer);

// The caption that shows `lines` skipped lines.
std::string ignoreCaption(long lines);
inline constexpr const char* kIgnoreNoneCaption = "&Ignore first: none";

}  // namespace difral
