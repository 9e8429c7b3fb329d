#pragma once
// Now: the local date and time as text, "2026-12-22 09:35:20". Every report line and file
// header that shows the time takes it from here, so tests can fix it.
#include <optional>
#include <string>

namespace difral::text {

std::string now();

// Makes now() return `fixed` (or the real clock again for nullopt).
void setNowForTests(std::optional<std::string> fixed);

}  // namespace difral::text
