// Philips PC-UDF patterns: keyword lines ending in ",/", a "RawScan" line, then the counts
// separated by commas, eight a line, closed by "/":
//     SampleIdent,Quartz,/
//     DataAngleRange,  10.0000,  90.0000,/
//     ScanStepSize,   0.020,/
//     RawScan
//          152,     149,     160,     171,     165,     158,     150,     149
//          148,     151,
//     /
// Instrument files close the last data line itself ("...,79,/" or "...,266/") and may end
// with a Ctrl-Z.
#include <algorithm>
#include <cctype>

#include "pattern/date_fields.h"
#include "pattern/format.h"
#include "pattern/measurement_fields.h"
#include "pattern/read_helpers.h"
#include "text/ascii_case.h"
#include "text/clock.h"
#include "text/free_field.h"
#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral {

namespace {

using text::plainNumber;

// The line that brings the count to this limit is refused before its keyword is looked at, so
// "RawScan" has to be among the first 49 header lines. Lines skipped by ignoreLines do not count.
constexpr long kHeaderLineLimit = 50;
constexpr char kCtrlZ = 26;

// The first n characters of a line in lower case.
std::string lower(std::string_view s, std::size_t n) { return text::lower(s.substr(0, n)); }

// A header value without the ",/" that closes its line and the blanks before it.
std::string headerValue(std::string_view line, std::size_t column) {
  // The column is 1-based: "SampleIdent," takes 12 characters, so its value starts at column 13. A
  // line that stops earlier gives an empty value.
  if (line.size() < column) return {};
  std::string_view value = line.substr(column - 1);
  while (!value.empty() && (value.back() == ' ' || value.back() == kCtrlZ)) value.remove_suffix(1);
  // The blanks and Ctrl-Z behind the mark must go first, or the mark would not be at the end of
  // the text and would stay in the value.
  if (value.size() >= 2 && value.substr(value.size() - 2) == ",/") value.remove_suffix(2);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return std::string(value);
}

// The counts from `start` up to the closing "/" (or a Ctrl-Z, or the end of the file).
std::vector<double> udfValues(std::string_view bytes, std::size_t start) {
  // Stays at the end of the file when no closing mark is found, so a file without its final "/"
  // still yields its counts.
  std::size_t end = bytes.size();
  for (std::size_t i = start; i < bytes.size(); ++i)
    if (bytes[i] == '/' || bytes[i] == kCtrlZ) {
      end = i;
      break;
    }
  const std::string_view block = bytes.substr(start, end - start);
  text::FreeFieldReader reader(block);
  std::vector<double> values;
  values.reserve(block.size() / 8 + 1);
  while (!reader.atEnd()) values.push_back(reader.readNumber());
  return values;
}

// Walks the keyword lines up to "RawScan", then reads everything behind the cursor as counts. With
// noHeader the walk is skipped: the counts start right after the ignored lines, and the range is
// not marked as known.
Pattern readUdf(const ReadRequest& rq, Ui& ui) {
  Pattern p;
  text::LineCursor cursor(rq.bytes, skipIgnoredLines(rq.bytes, rq.ignoreLines));
  if (!rq.noHeader) {
    long lines = 0;
    while (true) {
      if (cursor.atEnd()) throw text::EndOfData();
      const std::string_view line = cursor.next();
      if (++lines == kHeaderLineLimit) {
        ui.message("Fatal error. I can not find the RAW DATA statement. ", kAppTitle, Buttons::Ok,
                   Answer::Ok);
        throw text::EndOfData();
      }
      // Six characters are enough to tell the other keywords apart, and the lower case makes the
      // match independent of the file's spelling.
      const std::string key = lower(line, 6);
      if (key == "rawsca") break;
      if (key == "sample") {
        p.title = headerValue(line, 13);
      } else if (key == "dataan") {
        // "DataAngleRange,   2.0000,  69.9600,/": the start and the end after the keyword.
        const std::string range = headerValue(line, 16);
        // A number missing from the line becomes 0 instead of ending the read.
        text::FreeFieldReader fields(range);
        p.xStart = fields.atEnd() ? 0 : fields.readNumber();
        p.xEnd = fields.atEnd() ? 0 : fields.readNumber();
      } else if (key == "scanst" && lower(line, 12) == "scanstepsize") {
        p.xStep = text::leadingNumber(headerValue(line, 14));
      }
    }
    p.haveRange = true;
  }
  const auto values = udfValues(rq.bytes, cursor.position());
  if (values.empty()) throw text::EndOfData();
  // The number of points comes from the counts actually present, not from the header's range and
  // step.
  const long n = static_cast<long>(values.size());
  p.allocate(n, false, true, false);
  // Element 0 stays unused, as the pattern arrays are 1-based.
  std::copy(values.begin(), values.end(), p.yData.begin() + 1);
  p.haveData = true;
  ui.report(plainNumber(n) + " datapoints to read.");
  ui.report("Done...");
  return p;
}

// Builds the whole file in r.bytes and only reports the path. Where the measurement has no anode,
// wavelength or step time, a usual value is written; other lines, such as the slits and the tube
// settings, are fixed text.
void writeUdf(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  ui.report("The outputfile is " + path.string());
  std::string& out = r.bytes;
  // A first guess at the size: eight characters and a comma for each point, plus the header.
  out.reserve(static_cast<std::size_t>(p.nPoints) * 9 + 600);
  auto line = [&out](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    out.append(a).append(b).append(c).append(text::kCrLf);
  };
  auto wave = [](double v) { return text::formatRight(v, "0.00000", 7); };
  line("SampleIdent,", headerSample(p).substr(0, 30), ",/");
  line("Title1, ", kProgramName, ",/");
  line("Title2,", p.title.substr(0, 25), ",/");
  line("DiffrType,PW3710,/");
  line("DiffrNumber,1,/");
  line("Anode, ", headerAnode(p, "Cu"), ",/");
  // A wavelength of zero or less counts as not given.
  const double alpha1 = p.measurement.wavelength > 0 ? p.measurement.wavelength : 1.5406;
  line("LabdaAlpha1, ", wave(alpha1), ",/");
  line("LabdaAlpha2, ", wave(1.54439), ",/");
  line("RatioAlpha21, ", wave(0.5), ",/");
  line("DivergenceSlit,Fixed,1,/");
  line("ReceivingSlit,0.1,/");
  line("MonochromatorUsed,NO  ,/");
  line("GeneratorVoltage,  40,/");
  line("TubeCurrent,  20,/");
  line("FileDateTime,", headerDateTime(currentDateFields()), ",/");
  // A range of 10 to 90 comes out as "DataAngleRange,  10.0000,  90.0000,/", and readUdf takes
  // both numbers from column 16 on.
  line("DataAngleRange,  ",
       text::formatRight(p.xStart, "#0.0000", 7) + ",  " + text::formatRight(p.xEnd, "#0.0000", 7),
       ",/");
  line("ScanStepSize,   ", text::formatRight(p.xStep, "0.000", 5), ",/");
  line("ScanType,STEP,/");
  const double stepTime = p.measurement.stepTime > 0 ? p.measurement.stepTime : 5.0;
  line("ScanStepTime,", text::formatRight(stepTime, "0.00", 8), ",/");
  line("RawScan");
  const long n = p.nPoints;
  for (long i = 1; i <= n; ++i) {
    out += text::formatRight(p.yData[i], "#######0", 8);
    // A full line ends without a comma, while a shorter last line keeps its comma: ten points give
    // eight counts, then two counts each followed by a comma. The line end is added once even when
    // the last point also fills its line.
    const bool lineFull = i % 8 == 0;
    if (!lineFull) out += ',';
    if (lineFull || i == n) out += text::kCrLf;
  }
  // This mark is where udfValues stops reading.
  line("/");
  r.doneLines = {"Philips UDF file written; some of the fields are default - date, wavelength...",
                 text::now()};
}

// The first line is a keyword line: a keyword, a comma, its value and the closing ",/"
// ("SampleIdent,Quartz,/").
bool looksLikeUdf(std::string_view head) {
  std::string_view first = text::LineCursor(head).next();
  while (!first.empty() && first.back() == ' ') first.remove_suffix(1);
  const auto comma = first.find(',');
  // A comma at position 0 would mean an empty keyword; refusing it also guarantees that first[0]
  // exists for the last test.
  if (comma == 0 || comma == std::string_view::npos || !first.ends_with(",/")) return false;
  // Digits are allowed because keywords such as "Title1" carry them. The cast matters, since
  // isalnum is undefined for negative char values.
  for (char c : first.substr(0, comma))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  // Keeps out a line of plain numbers such as "10,12,/", which passes the tests above.
  return std::isalpha(static_cast<unsigned char>(first[0]));
}

const ReaderInfo kUdfReader{{kSeparator}, readUdf, "", false};
// writeUdf prints the start, end and step without testing haveRange itself; the check to make is
// named here.
const WriterInfo kUdfWriter{
    {"Philips PC-UDF format - APD 3.51  ",
     "Warning: there are various UDF header formats. Check the output file."},
    kCheckRange,
    writeUdf};

}  // namespace

// A const at namespace scope is local to its file by default, so extern is needed for others to
// link to it. constinit has it set up at compile time, before any dynamic initialization could use
// it.
extern constinit const FormatInfo kUdfFormat{.id = "udf",
                                             .openCaption = "&Philips PC-UDF",
                                             .saveCaption = "&Philips UDF",
                                             .reader = &kUdfReader,
                                             .writer = &kUdfWriter,
                                             .looksLike = looksLikeUdf};

}  // namespace difral
