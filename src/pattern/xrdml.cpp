// PANalytical XRDML: XML with, for each scan, a <dataPoints> element:
//     <dataPoints>
//       <positions axis="2Theta" unit="deg">
//         <startPosition>5.00116514</startPosition> <endPosition>89.99348491</endPosition>
//       </positions>                        (or <listPositions>5.001 5.014 ...</listPositions>)
//       <commonCountingTime unit="seconds">97.920</commonCountingTime>
//       <counts unit="counts">90 99 98 75 ...</counts>     (XRDML 1: <intensities>)
//     </dataPoints>
// The points of a start and end lie evenly between them, both ends included. The tube's
// <kAlpha1>, <anodeMaterial>, the sample's <name> (or <id>) and the scan's <startTimeStamp>
// make the measurement.
#include "pattern/xrdml.h"

#include <string>
#include <vector>

#include "pattern/xylib_formats.h"
#include "text/clock.h"
#include "text/numbers.h"

namespace difral {

namespace {

// The text of the first element `tag` in `xml` from `from` (up to `limit`), without its
// markup; npos-safe: empty when absent.
std::string_view elementText(std::string_view xml, std::string_view tag, std::size_t from = 0,
                             std::size_t limit = std::string_view::npos) {
  // The tag is sought without its closing bracket, so "<counts" also finds `<counts
  // unit="counts">`. The result is a view into `xml` and lives only as long as those bytes.
  const std::string open = "<" + std::string(tag);
  std::size_t at = from;
  while ((at = xml.find(open, at)) != std::string_view::npos && at < limit) {
    const char after = at + open.size() < xml.size() ? xml[at + open.size()] : '\0';
    // The name has to end here: a search for "id" passes over `<identity>` and goes on behind it.
    if (after == '>' || after == ' ' || after == '\t' || after == '\n' || after == '\r') break;
    at += open.size();
  }
  if (at == std::string_view::npos || at >= limit) return {};
  const std::size_t start = xml.find('>', at);
  // An element closed in its own tag, such as `<name />`, has no text; without this test the
  // search would run on to the closing tag of a later element.
  if (start == std::string_view::npos || xml[start - 1] == '/') return {};
  const std::size_t end = xml.find("</" + std::string(tag), start);
  if (end == std::string_view::npos || end > limit) return {};
  return xml.substr(start + 1, end - start - 1);
}

// Splits at blanks, tabs and line ends alike, so a list may run over several lines. Empty text
// gives an empty vector, which the caller takes as "element absent".
std::vector<double> numbers(std::string_view text) {
  std::vector<double> values;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && static_cast<unsigned char>(text[i]) > ' ') ++i;
    // Blanks after the last value leave no word to parse.
    if (start == i) break;
    double v = 0;
    // Skipping a bad word would shift every later value against its position, so the whole file is
    // refused.
    if (!text::parseNumber(text.substr(start, i - start), v))
      throw FormatFailure("This XRDML file holds a value that is not a number: " +
                          std::string(text.substr(start, std::min<std::size_t>(i - start, 20))));
    values.push_back(v);
  }
  return values;
}

// Gives 0 for absent or unreadable text, the value that also marks a wavelength or step time as
// not known.
double number(std::string_view text) {
  double v = 0;
  return text::parseNumber(text, v) ? v : 0;
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

Pattern readXrdml(std::string_view xml) {
  if (xml.find("<xrdMeasurements") == std::string_view::npos)
    throw FormatFailure("This is not an XRDML file: it has no xrdMeasurements element.");
  const std::size_t data = xml.find("<dataPoints>");
  // When `data` is npos this search gives npos too, so one test below covers both.
  const std::size_t dataEnd = xml.find("</dataPoints>", data);
  if (data == std::string_view::npos || dataEnd == std::string_view::npos)
    throw FormatFailure("This XRDML file holds no scan (no dataPoints element).");

  // The 2Theta positions of the scan.
  std::size_t axis = xml.find("axis=\"2Theta\"", data);
  // An axis found behind `dataEnd` belongs to a later scan.
  if (axis == std::string_view::npos || axis > dataEnd)
    throw FormatFailure("This XRDML scan has no 2Theta positions.");
  // Goes back from the attribute to its own opening tag; with `positionsEnd` this keeps the
  // positions of another axis, such as Omega, out of the searches below.
  const std::size_t positions = xml.rfind("<positions", axis);
  const std::size_t positionsEnd = xml.find("</positions>", axis);
  std::vector<double> counts = numbers(elementText(xml, "counts", data, dataEnd));
  if (counts.empty()) counts = numbers(elementText(xml, "intensities", data, dataEnd));
  // From here n is at least 1, so `xData[1]` and `xData[n]` exist.
  if (counts.empty()) throw FormatFailure("This XRDML scan holds no counts.");
  const long n = static_cast<long>(counts.size());

  Pattern p;
  p.allocate(n, true, true, false);
  const std::vector<double> list =
      numbers(elementText(xml, "listPositions", positions, positionsEnd));
  if (!list.empty()) {
    // Positions and counts pair by index, and a longer list would be copied past the end of
    // `xData`.
    if (static_cast<long>(list.size()) != n)
      throw FormatFailure("This XRDML scan lists " +
                          text::plainNumber(static_cast<long>(list.size())) + " positions for " +
                          text::plainNumber(n) + " counts.");
    std::copy(list.begin(), list.end(), p.xData.begin() + 1);
  } else {
    const std::string_view start = elementText(xml, "startPosition", positions, positionsEnd);
    const std::string_view end = elementText(xml, "endPosition", positions, positionsEnd);
    if (start.empty() || end.empty())
      throw FormatFailure("This XRDML scan has no start and end positions.");
    const double first = number(start), last = number(end);
    // n points have n - 1 gaps: 5 counts from 10 to 11 give a step of 0.25. A single point has no
    // gap, and the test avoids dividing by zero.
    const double step = n > 1 ? (last - first) / static_cast<double>(n - 1) : 0;
    for (long i = 0; i < n; ++i) p.xData[i + 1] = first + static_cast<double>(i) * step;
    // Puts the stated end in place of the summed one, which rounding may have moved slightly.
    p.xData[n] = last;
    // Set only here, since listed positions need not be evenly spaced.
    p.haveRange = true;
  }
  std::copy(counts.begin(), counts.end(), p.yData.begin() + 1);
  p.xStart = p.xData[1];
  p.xEnd = p.xData[n];
  // For a list this is just the mean step: 5.0, 5.1, 5.4 gives 0.2.
  p.xStep = n > 1 ? (p.xEnd - p.xStart) / static_cast<double>(n - 1) : 0;
  p.haveX = p.haveData = true;

  Measurement& m = p.measurement;
  m.sourceFormat = "PANalytical XRDML";
  m.wavelength = number(elementText(xml, "kAlpha1"));
  m.anode = trimmed(elementText(xml, "anodeMaterial"));
  const std::size_t sample = xml.find("<sample");
  if (sample != std::string_view::npos) {
    const std::size_t sampleEnd = xml.find("</sample>", sample);
    m.sample = trimmed(elementText(xml, "name", sample, sampleEnd));
    // The id stands in when the name is missing or blank.
    if (m.sample.empty()) m.sample = trimmed(elementText(xml, "id", sample, sampleEnd));
  }
  m.date = trimmed(elementText(xml, "startTimeStamp"));
  // Bounded by the scan, unlike the tube's fields, which are sought from the start of the file.
  m.stepTime = number(elementText(xml, "commonCountingTime", data, dataEnd));
  p.title = m.sample;
  return p;
}

// Only a FormatFailure from xylib leads to the second reader; other exceptions pass through.
// xylib's lock is released by then, as `readWithXylib` has been left.
Pattern readXrdmlFile(const ReadRequest& request, Ui& ui) {
  std::string xylibFailure;
  try {
    return readWithXylib("xrdml", request, ui);
  } catch (const FormatFailure& failure) {
    xylibFailure = failure.what();
    ui.report(xylibFailure + "; trying our own reader.");
  }
  Pattern p;
  try {
    p = readXrdml(request.bytes);
  } catch (const FormatFailure& failure) {
    // Both messages, so that xylib's is not lost behind ours.
    throw FormatFailure(xylibFailure + "; " + failure.what());
  }
  ui.report(request.path.string() + " open; read as PANalytical XRDML");
  ui.report(text::plainNumber(p.nPoints) + " points read..");
  ui.report("Done..." + text::now());
  return p;
}

}  // namespace difral
