/*
 * Swaps the axes of the pattern in memory or cuts it to an angle range, and separately makes a
 * cleaned copy of a text file. Both pattern tools work in place on 1-based arrays, so they first
 * check that the arrays hold more than nPoints elements. The text tool asks for the input and then
 * the output, builds the whole copy in memory and writes it last.
 */
#include "pattern/pattern_tools.h"

#include <algorithm>

#include "app/atomic_file.h"
#include "pattern/check_data.h"
#include "pattern/file_dialog.h"
#include "pattern/read_helpers.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral {

using text::plainNumber;

void swapXYCommand(Session& session, Ui& ui) {
  ui.report(kSeparator);
  ui.report("Swap X, Y data. This is a strange option for X ray diffraction data. ");
  if (!checkData(session, ui, kCheckX)) return;
  Pattern& p = session.pattern;
  // Points sit at 1 to nPoints, so a size equal to nPoints is already one too small for the loop
  // below.
  if (static_cast<long>(std::min(p.xData.size(), p.yData.size())) <= p.nPoints) {
    ui.report("An error has occured.");
    return;
  }
  for (long i = 1; i <= p.nPoints; ++i) std::swap(p.xData[i], p.yData[i]);
  ui.report(doneWithTime());
  p.haveX = p.haveData = true;
}

namespace {

// Empty on a cancelled or unreadable answer, which makes the caller stop before it has moved a
// point.
std::optional<float> askAngle(Ui& ui, std::string_view prompt, double dflt) {
  const auto answer = ui.inputBox(prompt, kProgramName, plainNumber(dflt));
  double value = 0;
  if (!answer || !text::parseNumber(*answer, value)) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace

void truncateCommand(Session& session, Ui& ui) {
  if (!checkData(session, ui, kCheckX)) return;
  ui.processEvents();
  Pattern& p = session.pattern;
  // The range counts as known from here on, even when the user then cancels.
  p.haveRange = true;
  const long n = p.nPoints;
  // Past this test xData[1] and xData[n] both exist, which the clamping below relies on.
  if (n < 1 || static_cast<long>(std::min(p.xData.size(), p.yData.size())) <= n) return;
  if (ui.message("This function truncate the data (you don't normally need this..). The data in "
                 "memory will be irreversibly lost. Continue ?",
                 kProgramName, Buttons::OkCancel, Answer::Cancel) != Answer::Ok)
    return;
  const auto first = askAngle(ui, "Input initial 2theta you want to keep", p.xStart);
  if (!first) return;
  const auto last = askAngle(ui, "Input final 2theta you want to keep", p.xEnd);
  if (!last) return;
  float a = *first, b = *last;
  if (a >= b) return;
  // Bounds outside the data are pulled in to the first and last points, taking the angles as
  // ascending: with data from 10 to 90, an answer of 5 to 95 becomes 10 to 90.
  if (a < static_cast<float>(p.xData[1])) a = static_cast<float>(p.xData[1]);
  if (b > static_cast<float>(p.xData[n])) b = static_cast<float>(p.xData[n]);

  // The kept points move to the front; their standard deviations move with them.
  const bool moveZ = static_cast<long>(p.zData.size()) > n;
  // m never passes i, so a write only lands on a point already examined. Cutting points at 10, 20,
  // 30 and 40 to the range 15 to 35 moves 20 and 30 to places 1 and 2.
  long m = 0;
  for (long i = 1; i <= n; ++i) {
    // The bounds are floats, so the point is narrowed as well; otherwise one lying exactly on a
    // typed bound such as 20.02 could fall outside it.
    const float x = static_cast<float>(p.xData[i]);
    if (x < a || x > b) continue;
    ++m;
    p.xData[m] = p.xData[i];
    p.yData[m] = p.yData[i];
    if (moveZ) p.zData[m] = p.zData[i];
  }
  p.nPoints = m;
  p.xStart = a;
  p.xEnd = b;
  ui.report(kSeparator);
  ui.report("Data truncated; kept only between " + plainNumber(a) + " and " + plainNumber(b));
  ui.report(kSeparator);
}

std::string cleanText(std::string_view bytes) {
  std::string out;
  // The extra sixteenth leaves room for line ends that grow from LF to CR LF.
  out.reserve(bytes.size() + bytes.size() / 16);
  text::LineCursor cursor(bytes);
  while (!cursor.atEnd()) {
    const std::string_view line = cursor.next();
    if (!line.empty()) text::appendAsciiLine(out, line);
  }
  return out;
}

bool cleanFile(const std::filesystem::path& input, const std::filesystem::path& output, Ui& ui) {
  try {
    const std::string cleaned = cleanText(readWholeFile(input));
    // Reached only after the input has been read and cleaned, so a failed read leaves the output
    // as it was.
    writeFileAtomically(output, cleaned);
    ui.report("This new file has " + plainNumber(text::countLines(cleaned)) + " line(s).");
    ui.report(
        "All characters within the extended ascii code (and those with code smaller than 32) "
        "were replaced by space.");
    return true;
  } catch (const std::exception&) {
    ui.report("An error has occured.");
    return false;
  }
}

void removeStrangeCharactersCommand(Session& session, Ui& ui) {
  session.pattern.title.clear();
  BusyScope busy(ui);
  ui.report("Trying to remove strange characters..(other than standard DOS eol).");
  ui.report("This is useful only for some Unix files.");
  ui.report("This may be long. Please wait.");
  if (!getFileName(FileDialogMode::Input, session, ui)) {
    session.inputFileName.clear();
    return;
  }
  ui.report(session.inputFileName +
            " open; this file will be preserved as it is. Choose the "
            "outputfile.");
  if (!getFileName(FileDialogMode::Output, session, ui)) {
    session.outputFileName.clear();
    return;
  }
  ui.report(session.outputFileName + " open.");
  cleanFile(session.inputFileName, session.outputFileName, ui);
}

}  // namespace difral
