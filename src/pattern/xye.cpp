// Plain XYE patterns: "#" comment lines, then one point a line, 2 theta, intensity and its
// standard deviation separated by blanks or tabs (a line of two numbers has no deviation):
//     # Quartz - Difral 2.0
//     10.0000 152 12.3288
//     10.0200 149 12.2066
// The writer puts the title in the first comment line; where the source had no deviations it
// writes sqrt(Y) (0.1 for Y <= 0) and says so in that line.
#include <string>
#include <vector>

#include "pattern/format.h"
#include "text/clock.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral {

namespace {

// The numbers of a data line, split at blanks and tabs; false when a word is not a number.
bool lineNumbers(std::string_view line, std::vector<double>& numbers) {
  numbers.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (start == i) break;
    double value = 0;
    if (!text::parseNumber(line.substr(start, i - start), value)) return false;
    numbers.push_back(value);
  }
  return true;
}

Pattern readXye(const ReadRequest& rq, Ui& ui) {
  ui.report(rq.path.string() + " open; X, Y and sigma columns");
  std::vector<double> xs, ys, zs;
  bool allSigma = true;
  std::string title;
  text::LineCursor cursor(rq.bytes);
  std::vector<double> numbers;
  long lineNumber = 0;
  while (!cursor.atEnd()) {
    const std::string_view line = cursor.next();
    ++lineNumber;
    if (text::isBlank(line)) continue;
    if (line.find_first_not_of(" \t") != std::string_view::npos &&
        line[line.find_first_not_of(" \t")] == '#') {
      if (title.empty() && xs.empty()) {
        std::string_view t = line.substr(line.find('#') + 1);
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        title = std::string(t);
      }
      continue;
    }
    if (!lineNumbers(line, numbers) || numbers.size() < 2)
      throw FormatFailure("Line " + text::plainNumber(lineNumber) +
                          " is not a point of X, Y and sigma: " + std::string(line.substr(0, 60)));
    xs.push_back(numbers[0]);
    ys.push_back(numbers[1]);
    zs.push_back(numbers.size() >= 3 ? numbers[2] : 0);
    allSigma = allSigma && numbers.size() >= 3;
  }
  if (xs.empty()) throw FormatFailure("The file holds no data.");
  Pattern p;
  const long n = static_cast<long>(xs.size());
  p.allocate(n, true, true, true);
  std::copy(xs.begin(), xs.end(), p.xData.begin() + 1);
  std::copy(ys.begin(), ys.end(), p.yData.begin() + 1);
  std::copy(zs.begin(), zs.end(), p.zData.begin() + 1);
  p.xStart = xs.front();
  p.xEnd = xs.back();
  p.xStep = n > 1 ? (p.xEnd - p.xStart) / static_cast<double>(n - 1) : 0;
  p.title = title;
  p.haveX = p.haveData = true;
  p.haveZ = allSigma;
  ui.report(text::plainNumber(n) + " points read..");
  ui.report("Done..." + text::now());
  return p;
}

void writeXye(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  ui.report("The filename is " + path.string());
  std::string& out = r.bytes;
  out.reserve(static_cast<std::size_t>(p.nPoints) * 40 + 120);
  out += "# " + p.title + (p.title.empty() ? "" : " - ") + std::string(kProgramName);
  if (!p.haveZ) out += "; sigma = sqrt(Y): the source had none";
  out += text::kCrLf;
  for (long i = 1; i <= p.nPoints; ++i) {
    out += text::plainNumber(p.xData[i]);
    out += ' ';
    out += text::plainNumber(p.yData[i]);
    out += ' ';
    out += text::plainNumber(p.zData[i]);
    out += text::kCrLf;
  }
  r.doneLines = {"X, Y, sigma file written; one point a line...", text::now()};
}

const ReaderInfo kXyeReader{{kSeparator, "X, Y, sigma: xye file."}, readXye, "", true};
const WriterInfo kXyeWriter{{"X, Y, sigma: xye file."}, {false, true, true}, writeXye};

}  // namespace

extern constinit const FormatInfo kXyeFormat{.id = "xye",
                                             .openCaption = "X, Y, sigma - xye",
                                             .saveCaption = "X, Y, sigma - xye",
                                             .reader = &kXyeReader,
                                             .writer = &kXyeWriter,
                                             .openGroup = OpenGroup::Free};

}  // namespace difral
