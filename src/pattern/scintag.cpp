// Scintag patterns: seven header lines known by position, then one "X Y Z" point a line:
//     Quartz
//       10.0000000  90.0000000   0.0200000 10.00000000  0.00000000  1.54059994
//         4001       0       0
//       12  22  26
//       09  35  20
//         4451     160    9120.
//        0   0   0   0   0   0   0   0   0   0   0   0
//       10.00000    152.     12.
// Line 2 holds start, end and step; line 3 the point count; lines 4 to 7 are skipped.
#include <algorithm>
#include <cmath>

#include "pattern/column_field.h"
#include "pattern/date_fields.h"
#include "pattern/detect_checks.h"
#include "pattern/format.h"
#include "pattern/read_helpers.h"
#include "text/clock.h"
#include "text/free_field.h"
#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral {

namespace {

using text::plainNumber;

// All numbers from `start` in records of three; an incomplete last record fails.
std::vector<double> triples(std::string_view bytes, std::size_t start) {
  // The end is tested between records only, so data that stops inside a record reaches readNumber
  // with nothing left to read.
  text::FreeFieldReader reader(bytes, start);
  std::vector<double> values;
  // Capacity is a guess of one value for eight bytes and does not limit the result. std::min keeps
  // the subtraction from wrapping when start lies past the end.
  values.reserve((bytes.size() - std::min(start, bytes.size())) / 8 + 3);
  while (!reader.atEnd())
    for (int k = 0; k < 3; ++k) values.push_back(reader.readNumber());
  return values;
}

Pattern readScintag(const ReadRequest& rq, Ui& ui) {
  ui.report("The filename is " + rq.path.string());
  const long total = text::countLines(rq.bytes);
  // A file of 4008 lines gives 4001 points. The figure is only reported; n is worked out
  // separately below.
  ui.report("This file has " + plainNumber(total) + " lines. You should have " +
            plainNumber(total - 7) + " data points.");
  ui.report(plainNumber(rq.ignoreLines) + " line(s) will be ignored.");
  const std::size_t begin = skipIgnoredLines(rq.bytes, rq.ignoreLines);
  Pattern p;
  long n = 0;
  std::vector<double> values;
  if (rq.noHeader) {
    values = triples(rq.bytes, begin);
    // triples returns whole records, so the division leaves no remainder.
    n = static_cast<long>(values.size() / 3);
    ui.report("No header definition: the maximum data points is " + plainNumber(n));
  } else {
    ui.report("Reading some info from header.");
    text::LineCursor cursor(rq.bytes, begin);
    if (cursor.atEnd()) throw text::EndOfData();
    p.title = std::string(cursor.next());
    // Starts after the title line, so that digits in the title are not taken for the range.
    text::FreeFieldReader fields(rq.bytes, cursor.position());
    p.xStart = fields.readNumber();
    p.xEnd = fields.readNumber();
    p.xStep = fields.readNumber();
    for (int k = 0; k < 3; ++k) fields.readNumber();
    const double count = fields.readNumber();
    // The negated test also rejects NaN, and the cap keeps the rounded value within a 32-bit long.
    if (!(count >= 0) || count > 1e9) throw std::range_error("bad point count");
    n = std::lround(count);
    // The rest of the count's line and the four lines after it; when the count ended its line,
    // only the four.
    const std::size_t after = fields.position();
    const bool lineEnded =
        after > 0 && (rq.bytes[after - 1] == '\n' || rq.bytes[after - 1] == '\r');
    text::LineCursor rest(rq.bytes, after);
    const long skipLines = lineEnded ? 4 : 5;
    // skip returns how many lines it passed, so a file that ends inside the header fails here.
    if (rest.skip(skipLines) < skipLines) throw text::EndOfData();
    ui.report("Domain in header ; start, step, end :" + plainNumber(p.xStart) + ", " +
              plainNumber(p.xStep) + ", " + plainNumber(p.xEnd));
    text::FreeFieldReader data(rq.bytes, rest.position());
    // Must come before the reserve, so that a huge declared count fails before memory is
    // requested. The product is taken in double, where it cannot overflow a long.
    needRoomForValues(rq.bytes, rest.position(), 3.0 * static_cast<double>(n));
    values.reserve(static_cast<std::size_t>(n) * 3);
    for (long i = 0; i < 3 * n; ++i) values.push_back(data.readNumber());
  }
  p.allocate(n, true, true, true);
  // Points are numbered from 1 but values from 0: point 2 takes values[3], values[4] and
  // values[5].
  for (long i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(3 * (i - 1));
    p.xData[i] = values[k];
    p.yData[i] = values[k + 1];
    p.zData[i] = values[k + 2];
  }
  p.haveX = p.haveData = p.haveZ = true;
  // Without a header nothing has set start, step and end.
  p.haveRange = !rq.noHeader;
  ui.report(doneWithTime());
  return p;
}

// Writes the seven header lines in the positions readScintag expects, then one line a point.
void writeScintag(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  ui.report("The filename is " + path.string());
  const MeanMax stats = maxMean(p);
  // A failure of the statistics is reported but does not stop the writing.
  if (stats.failed) ui.report("An error has occured; still trying...");
  ui.report("The average value of intensity is " + plainNumber(stats.mean));
  ui.report("The maximum value of intensity is " + plainNumber(stats.max));
  ui.report("Most of the fields are fixed, check the outputfile.");

  std::string& out = r.bytes;
  // A point takes 10 + 8 + 8 columns and CR LF, 28 bytes; the 400 is for the header.
  out.reserve(static_cast<std::size_t>(p.nPoints) * 28 + 400);
  auto line = [&out](std::string_view a, std::string_view b = {}) {
    out.append(a).append(b).append(text::kCrLf);
  };
  const DateFields when = currentDateFields();
  line(p.title);
  // The order is start, end, step, as the reader takes them, with three more numbers behind to
  // make up the six it consumes.
  line(text::formatRight(p.xStart, "###0.0000000", 12) +
           text::formatRight(p.xEnd, "###0.0000000", 12) +
           text::formatRight(p.xStep, "###0.0000000", 12),
       " 10.00000000  0.00000000  1.54059994");
  line(text::formatRight(static_cast<double>(p.nPoints), "#######0", 8), "       0       0");
  line("  " + twoDigits(when.month) + "  " + twoDigits(when.day) + "  " + twoDigits(when.year));
  line("  " + twoDigits(when.hour) + "  " + twoDigits(when.minute) + "  " + twoDigits(when.second));
  // The mean as a whole number (halves to even), blank when it is zero.
  const double mean = std::nearbyint(stats.mean);
  line("    4451" + text::formatRight(mean, "########", 8),
       text::formatRight(stats.max, "#######.", 8));
  line("   0   0   0   0   0   0   0   0   0   0   0   0");
  for (long i = 1; i <= p.nPoints; ++i) {
    out += text::formatRight(p.xData[i], "###0.00000", 10);
    out += columnField(p.yData[i], "######0.", 8);
    out += columnField(p.zData[i], "######0.", 8);
    out += text::kCrLf;
  }
  r.doneLines = {
      "A Scintag file type written; some of the fields are default - date, wavelength...",
      text::now()};
}

const ReaderInfo kScintagReader{
    {kSeparator, "Reading data file in Scintag format.",
     "Some of the fields in the header will be neglected (date, time, WL ratio...)."},
    readScintag,
    "An error has occured.",
    false};
const WriterInfo kScintagWriter{{"Scintag ascii file."}, kCheckX, writeScintag};

}  // namespace

// constinit makes the compiler reject an initializer that would have to run at startup, so the
// entry is ready before any dynamic initialization.
extern constinit const FormatInfo kScintagFormat{.id = "scintag",
                                                 .openCaption = "Scintag data",
                                                 .saveCaption = "Scintag",
                                                 .reader = &kScintagReader,
                                                 .writer = &kScintagWriter,
                                                 .looksLike = looksLikeScintag};

}  // namespace difral
