#pragma once
// The "Header" menu: whether input files have header lines, and how many lines to skip.
#include <string>

#include "app/session.h"
#include "app/ui.h"

namespace difral {

// "I &don't have a header": flips the check; returns the new check state.
bool toggleNoHeader(Session& session, Ui& ui);

// "&Ignore first: none": asks how many lines to skip; returns the item's new caption.
std::string askIgnoreLines(Session& session, Ui& ui);

// The caption that shows `lines` skipped lines.
std::string ignoreCaption(long lines);
inline constexpr const char* kIgnoreNoneCaption = "&Ignore first: none";

}  // namespace difral
