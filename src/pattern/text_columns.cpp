// Text columns: the ASCII exports of instruments and of other programs, number columns with
// comment lines ("#", "!" or ";" first) anywhere and text header lines before the numbers:
//     'Id: "" Comment: "Integrate frame" Anode: Cu
//     # 2theta  counts
//     7.315  -0.0231
//     7.320  -0.0163
// Lines without numbers are skipped, never read as 0. The first number line sets the columns:
// one (Y), two (X, Y), three (X, Y and the standard deviation of Y) or more (X and Y from the
// first two: what the others hold is not known); every later number line holds at least as
// many. Detection gives these files this reader;
// the free-field readers keep the files of numbers alone.
#include <algorithm>
#include <string>
#include <vector>

#include "pattern/detect_checks.h"
#include "pattern/format.h"
#include "pattern/read_helpers.h"
#include "text/clock.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral {

namespace {

using text::plainNumber;

Pattern readTextColumns(const ReadRequest& rq, Ui& ui) {
  ui.report(rq.path.string() + " open; number columns, lines without numbers skipped");
  std::vector<double> columns[3];
  std::size_t width = 0;
  long skipped = 0;
  text::LineCursor cursor(rq.bytes);
  long lineNumber = cursor.skip(rq.ignoreLines);
  while (!cursor.atEnd()) {
    const std::string_view line = cursor.next();
    ++lineNumber;
    if (text::isBlank(line)) continue;
    const std::vector<double> numbers =
        commentLine(line) ? std::vector<double>{} : leadingNumbers(line);
    if (numbers.empty()) {
      ++skipped;
      continue;
    }
    if (width == 0) width = numbers.size() == 3 ? 3 : std::min<std::size_t>(numbers.size(), 2);
    if (numbers.size() < width)
      throw FormatFailure("Line " + plainNumber(lineNumber) + " holds " +
                          plainNumber(static_cast<long>(numbers.size())) +
                          " number(s) where the lines " + "before it hold " +
                          plainNumber(static_cast<long>(width)) + ": " +
                          std::string(line.substr(0, 60)));
    for (std::size_t k = 0; k < width; ++k) columns[k].push_back(numbers[k]);
  }
  if (skipped > 0) ui.report(plainNumber(skipped) + " line(s) without numbers skipped.");
  Pattern p;
  const long n = static_cast<long>(columns[0].size());
  if (n == 0) return p;
  const bool haveX = width >= 2;
  p.allocate(n, haveX, true, width == 3);
  std::vector<double>* targets[3] = {haveX ? &p.xData : &p.yData, &p.yData, &p.zData};
  for (std::size_t k = 0; k < width; ++k)
    std::copy(columns[k].begin(), columns[k].end(), targets[k]->begin() + 1);
  if (haveX) {
    p.xStart = p.xData[1];
    p.xEnd = p.xData[static_cast<std::size_t>(n)];
    p.xStep = n > 1 ? (p.xEnd - p.xStart) / static_cast<double>(n - 1) : 0;
  }
  p.haveData = true;
  p.haveX = haveX;
  p.haveZ = width == 3;
  ui.report(plainNumber(n) + " points read..");
  ui.report(doneWithTime());
  return p;
}

const ReaderInfo kTextColumnsReader{
    {kSeparator, "Text columns: comment and header lines are skipped."}, readTextColumns, "", true};

}  // namespace

extern constinit const FormatInfo kTextColumnsFormat{.id = "text",
                                                     .openCaption = "Text columns",
                                                     .reader = &kTextColumnsReader,
                                                     .openGroup = OpenGroup::Other};

}  // namespace difral
