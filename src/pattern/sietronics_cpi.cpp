// Sietronics CPI patterns: a title line, the start, end and step on lines of their own, a few
// lines the reader skips, "SCANDATA", then one intensity a line:
//     SIETRONICS XRD SCAN
//     10
//     90
//     0.02
//     Cu
//     1.54056
//     16-1-1998
//     1
//     SampleIdentQuartz
//     SCANDATA
//     152
//     149
#include <cmath>

#include "pattern/format.h"
#include "pattern/measurement_fields.h"
#include "pattern/read_helpers.h"
#include "text/ascii_case.h"
#include "text/clock.h"
#include "text/free_field.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral {

namespace {

using text::plainNumber;

constexpr long kSearchLimit = 50;
constexpr std::string_view kNoScanData =
    "Could not find the SCANDATA statement...Aborting..\r\n You can read a CPI file ,ignoring the "
    "header, as free Y file.";

bool isScanData(std::string_view line) { return text::upper(line.substr(0, 8)) == "SCANDATA"; }

Pattern readCpi(const ReadRequest& rq, Ui& ui) {
  Pattern p;
  text::LineCursor cursor(rq.bytes, skipIgnoredLines(rq.bytes, rq.ignoreLines));
  if (rq.noHeader) {
    // Without a header every line after the ignored ones is a point; the range stays unknown.
    const auto lines = dataLines(rq.bytes, rq.ignoreLines);
    const long n = static_cast<long>(lines.size());
    if (n == 0) throw text::EndOfData();
    p.allocate(n, false, true, false);
    double v = 0;
    for (long i = 1; i <= n; ++i)
      p.yData[i] = lineNumbers(lines[static_cast<std::size_t>(i - 1)], 1, &v) ? v : 0.0;
    p.haveData = true;
    ui.report(plainNumber(n) + " datapoints to read.");
    ui.report("Done...");
    return p;
  }
  auto nextLine = [&cursor]() {
    if (cursor.atEnd()) throw text::EndOfData();
    return cursor.next();
  };
  p.title = std::string(nextLine());
  p.xStart = text::leadingNumber(nextLine());
  p.xEnd = text::leadingNumber(nextLine());
  p.xStep = text::leadingNumber(nextLine());
  for (long read = 1;; ++read) {
    if (read == kSearchLimit) {
      ui.message(kNoScanData, kAppTitle, Buttons::Ok, Answer::Ok);
      throw text::EndOfData();
    }
    // A file that ends first fails as any short file does, without the box.
    if (isScanData(nextLine())) break;
  }
  const double count = 1 + (p.xEnd - p.xStart) / p.xStep;
  if (!std::isfinite(count) || count < 0 || count > 1e9) throw std::range_error("bad range");
  // A range that is not a whole number of steps still gives whole points.
  const long n = std::lround(count);
  needRoomForValues(rq.bytes, cursor.position(), static_cast<double>(n));
  p.allocate(n, false, true, false);
  p.haveData = p.haveRange = true;
  ui.report(plainNumber(n) + " datapoints to read.");
  text::FreeFieldReader reader(rq.bytes, cursor.position());
  for (long i = 1; i <= n; ++i) p.yData[i] = reader.readNumber();
  ui.report("Done...");
  return p;
}

void writeCpi(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  ui.report("The filename is " + path.string());
  std::string& out = r.bytes;
  out.reserve(static_cast<std::size_t>(p.nPoints) * 10 + 200);
  auto line = [&out](std::string_view a, std::string_view b = {}) {
    out.append(a).append(b).append(text::kCrLf);
  };
  line("SIETRONICS XRD SCAN");
  line(plainNumber(p.xStart));
  line(plainNumber(p.xEnd));
  line(plainNumber(p.xStep));
  const Measurement& m = p.measurement;
  line(headerAnode(p, "Cu"));
  line(m.wavelength > 0 ? plainNumber(m.wavelength) : "1.54056");
  for (std::string_view fixed : {"16-1-1998", "1"}) line(fixed);
  line("SampleIdent", headerSample(p).substr(0, 25));
  line("SCANDATA");
  for (long i = 1; i <= p.nPoints; ++i) line(plainNumber(p.yData[i]));
  r.doneLines = {"Sietronics CPI ascii file written; you might need to adjust the header...\r\n" +
                 text::now()};
}

// A "SCANDATA" line within the lines the reader searches.
bool looksLikeCpi(std::string_view head) {
  text::LineCursor cursor(head);
  for (long i = 0; i < kSearchLimit && !cursor.atEnd(); ++i)
    if (isScanData(cursor.next())) return true;
  return false;
}

const ReaderInfo kCpiReader{
    {kSeparator},
    readCpi,
    "An error has occured. This might be due to unrecognized characters in the data file.  Try "
    "Tools/Remove strange characters and then try again... ",
    false};
const WriterInfo kCpiWriter{
    {"Sietronics CPI datafile"}, kCheckRange, writeCpi, "An error has occured.", true};

}  // namespace

extern constinit const FormatInfo kCpiFormat{.id = "cpi",
                                             .openCaption = "Sietronics - CPI",
                                             .saveCaption = "Sietronics - &CPI",
                                             .reader = &kCpiReader,
                                             .writer = &kCpiWriter,
                                             .looksLike = looksLikeCpi};

}  // namespace difral
