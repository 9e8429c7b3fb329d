/*
 * Keeps the no-header flag and the count of lines to skip in the session, and returns what the
 * menu item should show. An answer to the prompt is parsed, bounded and rounded before it reaches
 * the count.
 */
#include "pattern/header_menu.h"

#include <cmath>

#include "text/numbers.h"

namespace difral {

bool toggleNoHeader(Session& session, Ui& ui) {
  session.noHeader = !session.noHeader;
  ui.processEvents();
  if (session.noHeader) ui.report("No header in the inputfile.");
  return session.noHeader;
}

std::string ignoreCaption(long lines) {
  if (lines == 0) return "&Ignore : none";
  if (lines == 1) return "&Ignore the first line";
  return "&Ignore the first " + text::plainNumber(lines) + " lines";
}

std::optional<long> ignoreLinesOf(const std::optional<std::string>& answer) {
  double value = 0;
  // The size limit keeps the rounded value within even a 32-bit long.
  if (!answer || !text::parseNumber(*answer, value) || !std::isfinite(value) ||
      std::fabs(value) > 2e9)
    return std::nullopt;
  // So 2.5 gives 2 and 3.5 gives 4.
  return std::lrint(value);  // halves to even, as the integer conversion rounds
}

std::string askIgnoreLines(Session& session, Ui& ui) {
  const auto answered =
      ignoreLinesOf(ui.inputBox("How many lines want to ignore ?", kProgramName, "1"));
  // A cancelled prompt lands here as well: the earlier count is dropped, not kept.
  if (!answered) {
    session.ignoreLines = 0;
    return kIgnoreNoneCaption;
  }
  const long lines = *answered;
  session.ignoreLines = lines;
  if (lines == 0)
    ui.report("All file will be read.");
  else if (lines == 1)
    ui.report("The first line will be ignored.");
  else
    ui.report("The first " + text::plainNumber(lines) + " lines will be ignored.");
  return ignoreCaption(lines);
}

}  // namespace difral
