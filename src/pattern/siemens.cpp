// Siemens (Bruker) ASCII patterns: "_KEY=value" header lines, then "_COUNTS" and the counts,
// eight a line:
//     _SAMPLE='Quartz'
//     _STEPSIZE= 0.0200000
//     _START=10.000
//     _STEPCOUNT= 4001
//     _COUNTS
//         152.    149.    160.    171.    165.    158.    150.    149.
// Newer files have "_2THETACOUNTS" instead, one "2theta<TAB>counts" pair a line, and no
// "_STEPCOUNT"; a file may hold several ranges (";Range 2" ...), of which the first is read.
#include <cctype>
#include <cmath>

#include "pattern/column_field.h"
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

using text::lower;
using text::plainNumber;

// Strips spaces and tabs only and returns a view into the same bytes, so the result lives no
// longer than its source.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The text after the "=" of a keyword line.
std::string_view keywordValue(std::string_view line) {
  // The first "=" splits the line, so a value may contain others. A line without one gives an
  // empty value.
  const auto eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view{} : trimmed(line.substr(eq + 1));
}

// Each quote is dropped on its own, so a value with only one is accepted. The second empty test
// matters for a lone quote, which the first step has already used up.
std::string unquoted(std::string_view value) {
  if (!value.empty() && value.front() == '\'') value.remove_prefix(1);
  if (!value.empty() && value.back() == '\'') value.remove_suffix(1);
  return std::string(value);
}

// A line that starts the next range or another header ends the data block.
bool endsDataBlock(std::string_view line) {
  // Works on the trimmed text, so an indented marker counts too. A blank line does not end the
  // block.
  const auto t = trimmed(line);
  return !t.empty() && (t.front() == ';' || t.front() == '_');
}

// For pairs, x[i] belongs to y[i] and both have the same length; for plain counts x stays empty.
struct Block {
  std::vector<double> x, y;
};

// Goes line by line so that a marker is seen before its text is parsed as numbers. The marker line
// itself is consumed. A line of plain counts may hold any number of values; in a pairs line
// whatever follows the second number is ignored.
Block readBlock(text::LineCursor& cursor, bool pairs) {
  Block b;
  while (!cursor.atEnd()) {
    const std::string_view line = cursor.next();
    if (endsDataBlock(line)) break;
    text::FreeFieldReader reader(line);
    if (pairs) {
      if (reader.atEnd()) continue;
      const double x = reader.readNumber();
      // An angle without its count fails before x is stored, which keeps x and y equally long.
      if (reader.atEnd()) throw text::EndOfData();
      b.x.push_back(x);
      b.y.push_back(reader.readNumber());
    } else {
      while (!reader.atEnd()) b.y.push_back(reader.readNumber());
    }
  }
  return b;
}

// Scans the keywords up to the data statement, then lets readBlock collect the values. Without a
// header it goes straight to readBlock and takes every number as a count. In both cases the point
// count comes from the values found.
Pattern readSiemens(const ReadRequest& rq, Ui& ui) {
  ui.report("The filename is " + rq.path.string());
  ui.report("This file has " + plainNumber(text::countLines(rq.bytes)) + " lines");
  ui.report(plainNumber(rq.ignoreLines) + " line(s) will be ignored.");
  text::LineCursor cursor(rq.bytes, skipIgnoredLines(rq.bytes, rq.ignoreLines));
  Pattern p;
  Block block;
  if (rq.noHeader) {
    block = readBlock(cursor, false);
    ui.report("No header definition: the maximum data points is " +
              plainNumber(static_cast<long>(block.y.size())));
  } else {
    ui.report("Reading some info from header.");
    bool pairs = false;
    // Ends only at a data keyword or by throwing when the lines run out.
    while (true) {
      if (cursor.atEnd())
        throw FormatFailure("Fatal error. I can not find the _COUNTS statement. ");
      const std::string_view line = cursor.next();
      // Ten characters hold "_stepcount" exactly, so that key is compared whole. "_stepsize" has
      // nine, so its key still carries the character behind it and is matched as a prefix.
      const std::string key = lower(line.substr(0, std::min<std::size_t>(line.size(), 10)));
      if (key.starts_with("_cou")) break;
      // The 13 characters do not fit in key, so the whole line is compared. An exact match also
      // keeps "_2THETA=10.000", an ordinary header line, from starting the data.
      if (lower(trimmed(line)) == "_2thetacounts") {
        pairs = true;
        break;
      }
      if (key.starts_with("_sam")) {
        p.title = unquoted(keywordValue(line));
      } else if (key.starts_with("_sta")) {
        p.xStart = text::leadingNumber(keywordValue(line));
      } else if (key == "_stepcount") {
        // The declared count is reported but not used to size or limit the data.
        ui.report("The number of data points is " + plainNumber(static_cast<long>(std::lround(
                                                        text::leadingNumber(keywordValue(line))))));
      } else if (key.starts_with("_stepsize")) {
        p.xStep = text::leadingNumber(keywordValue(line));
      }
    }
    block = readBlock(cursor, pairs);
    if (pairs) {
      p.allocate(static_cast<long>(block.x.size()), true, false, false);
      // Index 0 is left unused, as points are numbered from 1.
      std::copy(block.x.begin(), block.x.end(), p.xData.begin() + 1);
      p.haveX = true;
    }
    // The values present decide the count, so XEnd is the angle of the last point.
    const long n = static_cast<long>(block.y.size());
    // With start 10, step 0.02 and 4001 values this gives 10 + 4000 * 0.02 = 90. Pairs use the
    // header's start and step here as well, not their own angles.
    p.xEnd = p.xStart + static_cast<double>(n - 1) * p.xStep;
    ui.report("Domain in header ; start, step, end :" + plainNumber(p.xStart) + ", " +
              plainNumber(p.xStep) + ", " + plainNumber(p.xEnd));
  }
  // Covers both routes: a header with no values behind it and a headerless block without numbers.
  if (block.y.empty()) throw text::EndOfData();
  const long n = static_cast<long>(block.y.size());
  p.allocate(n, false, true, false);
  std::copy(block.y.begin(), block.y.end(), p.yData.begin() + 1);
  ui.report(doneWithTime());
  p.haveData = true;
  // Without a header no start or step has been read.
  p.haveRange = !rq.noHeader;
  return p;
}

// The keywords readSiemens looks for are all written before "_COUNTS", because its header scan
// stops there; a keyword placed later would end the data block instead.
void writeSiemens(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  const MeanMax stats = maxMean(p);
  if (stats.failed) ui.report("An error has occured; still trying...");
  ui.report("The average value of intensity is " + plainNumber(stats.mean));
  ui.report("The maximum value of intensity is " + plainNumber(stats.max));
  ui.report("The filename is " + path.string());
  ui.report("Most of the fields are fixed, check the datafile.");

  std::string& out = r.bytes;
  // Eight columns a count; line ends are not reckoned in, and the string grows if they need more.
  out.reserve(static_cast<std::size_t>(p.nPoints) * 8 + 600);
  // Copies its views into out at once, so temporary strings may be passed as arguments.
  auto line = [&out](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    out.append(a).append(b).append(c).append(text::kCrLf);
  };
  const std::string name(kProgramName);
  line(";AW      Converted by ", name);
  line("_FILEVERSION=' '");
  line("_SAMPLE='", headerSample(p), "'");
  // The "+" keeps this key from matching "_sam", so on reading back it does not replace the title.
  line("_+SAMPLE=' Old file structure ", name, "'");
  line("_DATAMEASURED='", headerDateTime(currentDateFields()), "'");
  const Measurement& m = p.measurement;
  // A wavelength that is zero or negative counts as unknown and gives way to the fixed text.
  line("_WL1=", m.wavelength > 0 ? text::plainNumber(m.wavelength) : "1.54056");
  for (std::string_view fixed : {"_WL2=1.54439", "_WL3=1.3921", "_WLRATIO=0.500"}) line(fixed);
  line("_ANODE=", headerAnode(p, "Cu"));
  for (std::string_view fixed : {";Range  1", "_DRIVE='COUPLED'"}) line(fixed);
  line("_STEPTIME= ", m.stepTime > 0 ? text::plainNumber(m.stepTime) : "10.0");
  line("_STEPSIZE= ", text::formatRight(p.xStep, "0.0000000", 9));
  line("_STEPMODE=S");
  line("_START=", text::formatRight(p.xStart, "#0.000", 6));
  line("_2THETA=", text::formatRight(p.xStart, "#0.000", 6));
  // Theta is half of 2theta: a start of 10 is written as 5.000.
  line("_THETA=", text::formatRight(p.xStart / 2, "#0.000", 6));
  line("_KHI=   0.000");
  line("_PHI=   0.000");
  // The count of the points written, so a reader loads them all.
  line("_STEPCOUNT= ", text::formatRight(static_cast<double>(p.nPoints), "#0000", 5));
  line("_COUNTS");
  const long n = p.nPoints;
  for (long i = 1; i <= n; ++i) {
    out += columnField(p.yData[i], "######0.", 8);
    // Breaks after every eighth count and after the last: 10 counts give lines of 8 and 2, and 16
    // give two full lines with no empty one behind.
    if (i % 8 == 0 || i == n) out += text::kCrLf;
  }
  r.doneLines = {"Siemens ascii file written; some of the fields are default - date, wavelength...",
                 text::now()};
}

// The first line that is not blank or a ";" comment is a keyword line ("_FILEVERSION=1").
bool looksLikeSiemens(std::string_view head) {
  text::LineCursor cursor(head);
  while (!cursor.atEnd()) {
    const std::string_view line = trimmed(cursor.next());
    // Blank lines and comments are passed over; the first other line decides the answer.
    if (line.empty() || line.front() == ';') continue;
    // The letter test turns down a first line such as "_2THETA=". The cast is needed because
    // isalpha is undefined for negative char values.
    return line.size() >= 2 && line[0] == '_' &&
           std::isalpha(static_cast<unsigned char>(line[1])) &&
           line.find('=') != std::string_view::npos;
  }
  return false;
}

const ReaderInfo kSiemensReader{{kSeparator, "Reading data file in Siemens format."},
                                readSiemens,
                                "An error has occured.",
                                false};
const WriterInfo kSiemensWriter{{"Siemens ascii file."}, kCheckRange, writeSiemens};

}  // namespace

// extern gives this const object external linkage, while the reader, writer and detector it points
// to stay private to the unnamed namespace.
extern constinit const FormatInfo kSiemensFormat{.id = "siemens",
                                                 .openCaption = "&Siemens, ascii",
                                                 .saveCaption = "&Siemens",
                                                 .reader = &kSiemensReader,
                                                 .writer = &kSiemensWriter,
                                                 .looksLike = looksLikeSiemens};

}  // namespace difral
