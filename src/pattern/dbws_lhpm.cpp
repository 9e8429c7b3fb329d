// DBWS and LHPM patterns. One header line: start, step and end in 8-column fields, a title
// from column 26 (written at column 29); then the intensities in 8-column fields, 8 a line
// for DBWS, 10 a line for LHPM:
//       10.000   0.020  90.000       Quartz
//         152.    149.    160.    157.    151.    148.    146.    150.
// The point count comes from the range. Lines left after the data (other than blank ones)
// are read as a further header and data block, which replaces the first.
#include <algorithm>
#include <stdexcept>

#include "pattern/field_lines.h"
#include "pattern/detect_checks.h"
#include "pattern/format.h"
#include "pattern/range_count.h"
#include "pattern/read_helpers.h"
#include "text/clock.h"
#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"
#include "text/print_line.h"

namespace difral {

namespace {

using text::plainNumber;

constexpr std::string_view kDbwsFailure =
    "An error has occured...\r\nThis error is trapped, you get this message if you have an "
    "incomplete line at the end of file (i.e. the nr. data is not a multiple of 8)";
constexpr std::string_view kLhpmFailure =
    "An error has occured...\r\nThis error is trapped, you get this message if you have an "
    "incomplete line at the end of file (i.e. the nr. data is not a multiple of 10)";

// What the two formats do not share.
struct Layout {
  std::string_view name;
  int perLine;
  std::string_view endPattern;    // the end angle on the header line
  std::string_view valuePattern;  // an 8-column intensity
  std::string_view savedLine;     // reported once the file is written
};

constexpr Layout kDbws{
    .name = "DBWS",
    .perLine = 8,
    .endPattern = "#0.000##",
    .valuePattern = "#####0. ",
    .savedLine =
        "DBWS file written, it seems to be ok...Check and adjust the output data to your needs."};
constexpr Layout kLhpm{
    .name = "LHPM",
    .perLine = 10,
    .endPattern = "###0.0##",
    .valuePattern = "#######0",
    .savedLine =
        "LHPM file saved, it seems to be ok...Check and adjust the output data to your needs."};

// One header and data block from lines[next] on; `next` moves past what was read.
Pattern readBlock(const std::vector<std::string_view>& lines, std::size_t& next,
                  const ReadRequest& rq, const Layout& layout, ReportSink& ui) {
  next += static_cast<std::size_t>(
      std::clamp<long>(rq.ignoreLines, 0, static_cast<long>(lines.size() - next)));
  Pattern p;
  long wanted = -1;
  if (rq.noHeader) {
    ui.report(
        "The X range is not defined; the number of points is set to maximum possible for this "
        "file.");
  } else {
    p.haveRange = true;
    const std::string_view header = next < lines.size() ? lines[next++] : std::string_view();
    p.xStart = text::fixedField(header, 1, 8);
    p.xStep = text::fixedField(header, 9, 8);
    p.xEnd = text::fixedField(header, 17, 8);
    p.title = header.size() > 25 ? std::string(header.substr(25)) : " no title ";
    wanted = pointsInRange(p.xStart, p.xStep, p.xEnd);
    ui.report("Domain in header ; start, step, end :" + plainNumber(p.xStart) + ", " +
              plainNumber(p.xStep) + ", " + plainNumber(p.xEnd));
    ui.report("The number of points is " + plainNumber(wanted));
  }
  const long room = static_cast<long>(lines.size() - next) * layout.perLine;
  if (wanted > room) throw std::runtime_error("Input past end of file");
  p.yData.assign(static_cast<std::size_t>((wanted >= 0 ? wanted : room) + 1), 0.0);
  const auto block = readFieldLines(lines, next, wanted, layout.perLine, 8,
                                    [&p](long i, std::string_view line, std::size_t column) {
                                      p.yData[i] = text::fixedField(line, column, 8);
                                    });
  // The data end before the count of the header: the last line is short or lines are missing.
  if (block.taken < wanted || block.taken == 0) throw std::runtime_error("Input past end of file");
  next = block.nextLine;
  p.nPoints = block.taken;
  p.yData.resize(static_cast<std::size_t>(p.nPoints + 1));
  p.haveData = true;
  return p;
}

template <const Layout& layout>
Pattern readOneLineHeader(const ReadRequest& rq, Ui& ui) {
  ui.report(kSeparator);
  ui.report(rq.path.string() + " open; this file is supposed to be a " + std::string(layout.name) +
            " file");
  if (layout.perLine == 10) ui.report("Ten values on each line are to be read.");
  const long total = text::countLines(rq.bytes);
  ui.report("This file has " + plainNumber(total) + " lines.");
  ui.report(plainNumber(rq.ignoreLines) + " line(s) will be ignored.");
  ui.report("Maximum allowed data number is " +
            plainNumber((total - rq.ignoreLines) * layout.perLine));
  // Blank lines at the end are not a further block.
  const auto lines = linesFrom(rq.bytes, 0);
  std::size_t next = 0;
  Pattern p = readBlock(lines, next, rq, layout, ui);
  // Lines left after the data are read as further blocks, each replacing the one before. A
  // file of another layout can hold hundreds of such "blocks": their lines are not reported
  // one by one, only how many there were.
  long further = 0;
  auto reportFurther = [&ui, &further] {
    if (further > 0)
      ui.report(plainNumber(further) + " more header and data block(s) followed the first one.");
  };
  struct : ReportSink {
    void report(std::string_view) override {}
  } silent;
  try {
    for (; next < lines.size(); ++further) p = readBlock(lines, next, rq, layout, silent);
  } catch (...) {
    ++further;
    reportFurther();
    throw;
  }
  reportFurther();
  ui.report(doneWithTime());
  return p;
}

void requireY(const Pattern& p) {
  if (p.nPoints < 0 || p.yData.size() < static_cast<std::size_t>(p.nPoints + 1))
    throw std::runtime_error("Subscript out of range");
}

std::string headerLine(const Pattern& p, std::string_view endPattern) {
  text::PrintLine line;
  line << text::formatRight(p.xStart, "#0.000##", 8) << text::formatRight(p.xStep, "#0.000##", 8)
       << text::formatRight(p.xEnd, endPattern, 8);
  line.zone() << std::string_view(p.title).substr(0, 30);
  return line.str() + "\r\n";
}

template <const Layout& layout>
void writeOneLineHeader(const Pattern& p, const std::filesystem::path& path, Ui& ui,
                        WriteResult& r) {
  ui.report("The file is " + path.string());
  requireY(p);
  r.bytes.reserve(static_cast<std::size_t>(p.nPoints) * 9 + 80);
  r.bytes += headerLine(p, layout.endPattern);
  appendFieldLines(r.bytes, p.nPoints, layout.perLine, [&p](std::string& o, long i) {
    o += text::formatRight(p.yData[i], layout.valuePattern, 8);
  });
  r.doneLines = {std::string(layout.savedLine), text::now()};
}

const ReaderInfo kDbwsReader{{}, readOneLineHeader<kDbws>, kDbwsFailure, true};
const ReaderInfo kLhpmReader{{}, readOneLineHeader<kLhpm>, kLhpmFailure, false};

const WriterInfo kDbwsWriter{{"Output in DBWS format."}, kCheckRange, writeOneLineHeader<kDbws>};
const WriterInfo kLhpmWriter{{"Output in LHPM format."},
                             kCheckRange,
                             writeOneLineHeader<kLhpm>,
                             "An error has occured.",
                             true};

}  // namespace

extern constinit const FormatInfo kDbwsFormat{.id = "dbws",
                                              .openCaption = "&Dbws file",
                                              .saveCaption = "&Dbws file",
                                              .reader = &kDbwsReader,
                                              .writer = &kDbwsWriter,
                                              .looksLike = looksLikeDbws};
extern constinit const FormatInfo kLhpmFormat{.id = "lhpm",
                                              .openCaption = "LHPM file",
                                              .saveCaption = "LHPM file",
                                              .reader = &kLhpmReader,
                                              .writer = &kLhpmWriter,
                                              .looksLike = looksLikeLhpm};

}  // namespace difral
