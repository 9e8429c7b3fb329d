// WPPF/Profit patterns. A title line; a line starting with NFOR (0: ten values a line,
// 1: eight) and a second whole number, then the range; the intensities follow, read free-field:
//     Quartz
//       0  0 1.54056 1.54439  0.5000 10.0000 90.0000  0.0200  5.0000
//         152    149    160    157    151    148    146    150    147    144
// Our writers put the two wavelengths and their ratio before start, end and step, and a last
// constant after them; a short header line holds NFOR, the number, start, end and step only.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "pattern/field_lines.h"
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

Pattern readWppf(const ReadRequest& rq, Ui& ui) {
  ui.report("The inputfile is " + rq.path.string());
  ui.report("The number of lines in this file is " + plainNumber(text::countLines(rq.bytes)));
  ui.report(plainNumber(rq.ignoreLines) + "line(s) will be ignored.");
  text::LineCursor cursor(rq.bytes, skipIgnoredLines(rq.bytes, rq.ignoreLines));
  Pattern p;
  double nfor = 0;
  if (!rq.noHeader) {
    p.title = cursor.next();
    ui.report("The title in this file is: " + p.title);
    std::vector<double> header;
    text::FreeFieldReader fields(cursor.next());
    while (!fields.atEnd()) header.push_back(fields.readNumber());
    if (header.size() < 5) throw text::EndOfData();
    nfor = std::nearbyint(header[0]);
    const std::size_t range = header.size() >= 8 ? 5 : 2;
    p.xStart = header[range];
    p.xEnd = header[range + 1];
    p.xStep = header[range + 2];
  }
  // Every value present is a point; the range stays to be asked for when a writer needs it.
  text::FreeFieldReader reader(rq.bytes, cursor.position());
  p.yData.assign(1, 0.0);
  p.yData.reserve(rq.bytes.size() / 4 + 1);
  while (!reader.atEnd()) p.yData.push_back(reader.readNumber());
  p.nPoints = static_cast<long>(p.yData.size()) - 1;
  ui.report("The number of datapoints is " + plainNumber(p.nPoints));
  if (nfor != 0 && nfor != 1)
    throw FormatFailure("Error in WPPF/PROFIT header. Look at the NFOR descriptor.\r\n" +
                        doneWithTime());
  if (p.nPoints == 0) throw std::runtime_error("No data values were found.");
  p.haveData = true;
  ui.report(doneWithTime());
  return p;
}

void writeWppf(const Pattern& p, const std::filesystem::path& path, Ui& ui, int format,
               WriteResult& r) {
  ui.report("The output file is " + path.string());
  if (p.nPoints < 0 || p.yData.size() < static_cast<std::size_t>(p.nPoints + 1))
    throw std::runtime_error("Subscript out of range");
  std::string& out = r.bytes;
  out.reserve(static_cast<std::size_t>(p.nPoints) * 9 + 200);
  out += std::string_view(p.title).substr(0, 60);
  out += "\r\n  0  0";
  for (double constant : {1.54056, 1.54439, 0.5}) out += text::formatRight(constant, "0.0000##", 8);
  out += text::formatRight(p.xStart, "##0.0000", 8) + text::formatRight(p.xEnd, "##0.0000", 8) +
         text::formatRight(p.xStep, "#0.0000#", 8) + "  5.0000\r\n";
  if (format == 1) {
    appendFieldLines(out, p.nPoints, 10, [&p](std::string& o, long i) {
      o += text::formatRight(p.yData[i], "######0", 7);
    });
  } else {
    appendFieldLines(out, p.nPoints, 8, [&p](std::string& o, long i) {
      o += text::formatRight(p.yData[i], "######0.", 8);
    });
  }
  r.doneLines = {"Wppf file written; some of the fields are default - , wavelength...",
                 text::now()};
}

void writeWppf1(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  writeWppf(p, path, ui, 1, r);
}
void writeWppf2(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  writeWppf(p, path, ui, 2, r);
}

const ReaderInfo kWppfReader{
    {"Reading WPPF/Profit file."}, readWppf, "An error has occured.", false};

const WriterInfo kWppf1Writer{
    {"WPPF/Profit file format 1."}, kCheckRange, writeWppf1, "An error has occured.", true};
const WriterInfo kWppf2Writer{{"WPPF/Profit file format 2."}, kCheckRange, writeWppf2};

}  // namespace

extern constinit const FormatInfo kWppfFormat{
    .id = "wppf", .openCaption = "&Wppf/Profit", .reader = &kWppfReader};
extern constinit const FormatInfo kWppf1Format{
    .id = "wppf1", .saveCaption = "Wppf/Profit &1", .writer = &kWppf1Writer};
extern constinit const FormatInfo kWppf2Format{
    .id = "wppf2", .saveCaption = "Wppf/Profit &2", .writer = &kWppf2Writer};

}  // namespace difral
