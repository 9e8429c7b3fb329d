// Riet7 patterns. Four text lines (title, instrument, anode, optics; only the title is kept),
// a line with start, step and end in 8-column fields, then the intensities, written ten a line
// in 8-column fields and read free-field:
//     Quartz                               DataFileName quartz.d
//     DiffrType PW3710   GeneratorVoltage 40   TubeCurrent 40
//     Anode Cu    Alpha1  1.54056    Alpha2  1.54439    Ratio  0.50000
//     MonochromatorUsed YES   DivergenceSlit 1      ReceivingSlit 0.3
//       10.000   0.020    90.0    MeasureDateTime 19/02/1999   15:29   StepTime   3.00
//          152     149     160     157     151     148     146     150     147     144
#include <algorithm>
#include <stdexcept>

#include "pattern/detect_checks.h"
#include "pattern/field_lines.h"
#include "pattern/format.h"
#include "pattern/measurement_fields.h"
#include "pattern/range_count.h"
#include "pattern/read_helpers.h"
#include "text/clock.h"
#include "text/free_field.h"
#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral {

namespace {

constexpr std::string_view kRiet7Failure =
    "Please check that you don't have extra EOL characters. Look at the file with PFE or a "
    "standard DOS editor";

Pattern readRiet7Values(const ReadRequest& rq, Ui& ui) {
  if (rq.noHeader)
    throw std::runtime_error("If you ignore the header, read a Riet7 file as Ascii Y file");
  text::LineCursor cursor(rq.bytes, skipIgnoredLines(rq.bytes, rq.ignoreLines));
  Pattern p;
  p.title = cursor.next();
  cursor.skip(3);
  ui.report("Details ignored (such as monochromator, date, etc,...");
  const std::string_view range = cursor.next();
  p.xStart = text::fixedField(range, 1, 8);
  p.xStep = text::fixedField(range, 9, 8);
  p.xEnd = text::fixedField(range, 17, 8);
  if (p.xStep == 0) throw std::runtime_error("Division by zero");
  // Counts read as a range (files of other members of the family) run backwards.
  if ((p.xEnd - p.xStart) / p.xStep < 0) throw std::runtime_error("The range runs backwards");
  // A range that is not a whole number of steps still gives a whole number of points.
  const long n = wholeCount(1 + (p.xEnd - p.xStart) / p.xStep);
  p.haveData = p.haveRange = true;
  ui.report(text::plainNumber(n) + " datapoints to read.");
  needRoomForValues(rq.bytes, cursor.position(), static_cast<double>(n));
  p.allocate(n, false, true, false);
  text::FreeFieldReader reader(rq.bytes, cursor.position());
  for (long i = 1; i <= n; ++i) p.yData[i] = reader.readNumber();
  ui.report("Done...");
  return p;
}

// Failures show what went wrong in a message box, then the hint in the report.
Pattern readRiet7(const ReadRequest& rq, Ui& ui) {
  try {
    return readRiet7Values(rq, ui);
  } catch (const std::exception& e) {
    ui.message(e.what(), kAppTitle, Buttons::Ok, Answer::Ok);
    throw FormatFailure(std::string(kRiet7Failure));
  }
}

void writeRiet7(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  ui.report("The filename is " + path.string());
  if (p.nPoints < 0 || p.yData.size() < static_cast<std::size_t>(p.nPoints + 1))
    throw std::runtime_error("Subscript out of range");
  std::string& out = r.bytes;
  out.reserve(static_cast<std::size_t>(p.nPoints) * 9 + 400);
  std::string title = p.title;
  title.resize(37, ' ');
  out += title + "DataFileName " + path.filename().string().substr(0, 8) + "\r\n";
  out += "DiffrType PW3710   GeneratorVoltage 40   TubeCurrent 40\r\n";
  const Measurement& m = p.measurement;
  std::string anode = headerAnode(p, "Cu");
  anode.resize(std::max<std::size_t>(anode.size(), 2), ' ');
  out += "Anode " + anode + "    Alpha1  " +
         (m.wavelength > 0 ? text::formatRight(m.wavelength, "0.00000", 7) : "1.54056") +
         "    Alpha2  1.54439    Ratio  0.50000\r\n";
  out += "MonochromatorUsed YES   DivergenceSlit 1      ReceivingSlit 0.3\r\n";
  out += text::formatRight(p.xStart, "#0.000##", 8) + text::formatRight(p.xStep, "#0.000##", 8) +
         text::formatRight(p.xEnd, "###0.0##", 8) +
         "    MeasureDateTime 19/02/1999   15:29   StepTime " +
         (m.stepTime > 0 ? text::formatRight(m.stepTime, "0.00", 6) : "  3.00") + "\r\n";
  appendFieldLines(out, p.nPoints, 10, [&p](std::string& o, long i) {
    o += text::formatRight(p.yData[i], "#######0", 8);
  });
  r.doneLines = {"Riet7 file saved, it seems to be ok...Check and adjust the header.", text::now()};
}

const ReaderInfo kRiet7Reader{{kSeparator}, readRiet7, kRiet7Failure, false};

const WriterInfo kRiet7Writer{
    {"Riet7 ascii file.",
     "Warning: Details ignored (wavelength, date, etc). You will need to edit the header."},
    kCheckRange,
    writeRiet7,
    "An error has occured.",
    true};

}  // namespace

extern constinit const FormatInfo kRiet7Format{.id = "riet7",
                                               .openCaption = "&Riet7 data file",
                                               .saveCaption = "&Riet7 file",
                                               .reader = &kRiet7Reader,
                                               .writer = &kRiet7Writer,
                                               .looksLike = looksLikeRiet7};

}  // namespace difral
