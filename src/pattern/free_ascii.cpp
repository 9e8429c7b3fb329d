// Free ASCII patterns.
//
// Line readers take the first one, two or three numbers of every line after the ignored ones:
//     10.000, 152.0
//     10.020  149
// Free readers take the numbers one after the other, whatever the line breaks:
//     10.00 152 10.02 149
//     10.04 160
// The writers put a title line first, then one point a line in fixed-width fields:
//     Quartz modified by Difral 2.0  -  2026-12-22 09:35:20
//            10.02,         149.0
// and their readers (y, xy, xyz, dplot) take the title back from that line and the points
// after it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "app/large_buffer.h"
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

std::string ignoredLine(long ignoreLines) {
  return plainNumber(ignoreLines) + " line(s) will be ignored.";
}

constexpr std::string_view kOwnTitleSkipped =
    "The first line is a title line of Difral 2.0; it is not read as data.";

// The title line of our own Y, XY and XYZ writers ("Quartz modified by Difral 2.0 ..."): the
// title before the mark, or nullopt for any other line.
std::optional<std::string> ownTitle(std::string_view line) {
  constexpr std::string_view kMark = " modified by Difral 2.0";
  const auto mark = line.find(kMark);
  if (mark == std::string_view::npos || mark > 30) return std::nullopt;
  return std::string(line.substr(0, mark));
}

// The three Line readers differ in their texts and in how many numbers a line gives.
struct LineLayout {
  int values;
  std::string_view openText;
  std::string_view countText;
};

Pattern readLines(const ReadRequest& rq, Ui& ui, const LineLayout& layout) {
  ui.report(kSeparator);
  ui.report(rq.path.string() + std::string(layout.openText));
  const long total = text::countLines(rq.bytes);
  ui.report("This file has " + plainNumber(total) + " lines.");
  ui.report(ignoredLine(rq.ignoreLines));
  const auto lines = dataLines(rq.bytes, rq.ignoreLines);
  const long n = static_cast<long>(lines.size());
  ui.report(std::string(layout.countText) + plainNumber(n));

  Pattern p;
  p.allocate(n, layout.values >= 2, true, layout.values >= 3);
  double v[3] = {0, 0, 0};
  for (long i = 1; i <= n; ++i) {
    const auto line = lines[static_cast<std::size_t>(i - 1)];
    if (layout.values == 1) {
      // An empty line reads as 0.
      p.yData[i] = lineNumbers(line, 1, v) ? v[0] : 0.0;
      continue;
    }
    if (!lineNumbers(line, layout.values, v)) throw text::EndOfData();
    p.xData[i] = v[0];
    p.yData[i] = v[1];
    if (layout.values == 3) p.zData[i] = v[2];
  }
  p.haveData = true;
  p.haveX = layout.values >= 2;
  p.haveZ = layout.values == 3;
  ui.report(doneWithTime());
  return p;
}

Pattern readLineY(const ReadRequest& rq, Ui& ui) {
  return readLines(
      rq, ui,
      {1, " open; data read as 1 record per line, ascii ", "Maximum allowed data number is "});
}
Pattern readLineXY(const ReadRequest& rq, Ui& ui) {
  return readLines(
      rq, ui, {2, " open; data read as 2 records per line, ascii ", "Maximum allowed points "});
}
Pattern readLineXYZ(const ReadRequest& rq, Ui& ui) {
  return readLines(rq, ui,
                   {3, " open; data read as X, Y, Z values per line, ascii ",
                    "Maximum allowed data number is "});
}

// All records of `width` numbers after the ignored lines; a last record left incomplete reads
// past the end of the file and fails.
Pattern readFreeRecords(const ReadRequest& rq, std::size_t start, int width) {
  text::FreeFieldReader reader(rq.bytes, start);
  Pattern p;
  std::vector<double>* columns[3] = {width == 1 ? &p.yData : &p.xData, &p.yData, &p.zData};
  const std::size_t guess = rq.bytes.size() / (8 * static_cast<std::size_t>(width)) + 2;
  for (int k = 0; k < width; ++k) {
    reserveLarge(*columns[k], guess);
    columns[k]->push_back(0.0);  // index 0 is not used
  }
  while (!reader.atEnd())
    for (int k = 0; k < width; ++k) columns[k]->push_back(reader.readNumber());
  p.nPoints = static_cast<long>(columns[0]->size()) - 1;
  return p;
}

// True when some field of the line starts with a number. Free-field reading turns a line
// without one (a header line of another format) into zeros.
bool holdsNumber(std::string_view line) {
  bool fieldStart = true;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == ',') {
      fieldStart = true;
      continue;
    }
    if (!fieldStart) continue;
    fieldStart = false;
    std::size_t j = i;
    if (line[j] == '+' || line[j] == '-') ++j;
    if (j < line.size() && line[j] == '.') ++j;
    if (j < line.size() && line[j] >= '0' && line[j] <= '9') return true;
  }
  return false;
}

// The lines of the file and, from `start` (a line's start) on, those that hold no number. A
// line that starts with a digit holds one: only the others are looked at whole.
struct LineCounts {
  long total = 0;
  long noNumber = 0;
};

LineCounts countLinesFrom(std::string_view bytes, std::size_t start) {
  LineCounts counts;
  counts.total = text::countLines(bytes);
  text::forEachLineStart(bytes, start, [&](std::size_t lineStart) {
    if (const char c = bytes[lineStart]; c >= '0' && c <= '9') return;
    const auto line = text::LineCursor(bytes, lineStart).next();
    if (!text::isBlank(line) && !holdsNumber(line)) ++counts.noNumber;
  });
  return counts;
}

// The three free readers differ in their record width and a few report texts.
struct FreeLayout {
  int width;
  bool reportLineCount;
  std::string_view countText;
  std::string_view noHeaderText;
};

Pattern readFree(const ReadRequest& rq, Ui& ui, const FreeLayout& layout) {
  ui.report("The filename is " + rq.path.string());
  ui.report(ignoredLine(rq.ignoreLines));
  std::size_t start = skipIgnoredLines(rq.bytes, rq.ignoreLines);
  // A file of our own Y, XY or XYZ writers reads back: its title line is not data.
  text::LineCursor first(rq.bytes, start);
  const bool ownFile = !rq.noHeader && ownTitle(first.next());
  if (ownFile) start = first.position();
  const LineCounts lines = countLinesFrom(rq.bytes, start);
  if (layout.reportLineCount) ui.report("This file has " + plainNumber(lines.total) + " lines");
  if (ownFile) ui.report(kOwnTitleSkipped);
  Pattern p = readFreeRecords(rq, start, layout.width);
  ui.report(std::string(layout.countText) + plainNumber(p.nPoints));
  p.noNumberLines = lines.noNumber;
  if (p.noNumberLines > 0)
    ui.report(plainNumber(p.noNumberLines) + " lines held no number and were read as 0");
  p.haveData = true;
  p.haveX = layout.width >= 2;
  p.haveZ = layout.width == 3;
  if (!rq.noHeader) ui.report(layout.noHeaderText);
  ui.report(doneWithTime());
  return p;
}

Pattern readFreeY(const ReadRequest& rq, Ui& ui) {
  return readFree(
      rq, ui, {1, false, "The number of points is: ", "There are no header for this file type..."});
}
Pattern readFreeXY(const ReadRequest& rq, Ui& ui) {
  return readFree(
      rq, ui, {2, true, "The number of points is ", "There is no header for this file type..."});
}
Pattern readFreeXYZ(const ReadRequest& rq, Ui& ui) {
  return readFree(
      rq, ui, {3, false, "The number of points is ", "There are no header for this file type..."});
}

void reportFileName(const std::filesystem::path& path, Ui& ui) {
  ui.report("The filename is " + path.string());
}

std::string titleLine(const Pattern& p, std::string_view joint) {
  return p.title.substr(0, 30) + " modified by " + std::string(kProgramName) + std::string(joint) +
         text::now() + std::string(text::kCrLf);
}

const text::NumberPattern kX5("######0.000##"), kY5("######0.000##"), kX3("######0.00###"),
    kZ3("######0.00#"), kPlotX("###0.000##"), kPlotY("##########0.000##");

// One field of the ASCII writers' data lines.
struct Column {
  const std::vector<double> Pattern::*values;
  const text::NumberPattern* pattern;
  std::size_t width;
};

// The title line, then one point a line, the fields joined by ",   ". The lines are built in a
// block of their own, handed on whenever it fills.
void writeColumns(const Pattern& p, const std::filesystem::path& path, Ui& ui,
                  std::string_view titleJoint, std::initializer_list<Column> columns,
                  std::vector<std::string> doneLines, WriteResult& r) {
  reportFileName(path, ui);
  r.bytes += titleLine(p, titleJoint);
  const std::size_t lineRoom = columns.size() * (text::NumberPattern::kFieldRoom + 4) + 2;
  const std::size_t blockSize =
      std::min(static_cast<std::size_t>(p.nPoints) * 16 * columns.size(), WriteResult::kBlock) +
      lineRoom;
  const std::unique_ptr<char[]> block(new char[blockSize]);
  char* const full = block.get() + blockSize - lineRoom;
  char* at = block.get();
  auto handOn = [&] {
    r.put({block.get(), static_cast<std::size_t>(at - block.get())});
    at = block.get();
  };
  for (long i = 1; i <= p.nPoints; ++i) {
    bool first = true;
    for (const Column& c : columns) {
      if (!first) {
        std::memcpy(at, ",   ", 4);
        at += 4;
      }
      first = false;
      const double value = (p.*c.values)[static_cast<std::size_t>(i)];
      if (char* end = c.pattern->writeTo(at, value, c.width)) {
        at = end;
      } else {
        // A field only the exact road formats may be long: it goes on its own.
        handOn();
        std::string field;
        c.pattern->appendTo(field, value, c.width);
        r.put(field);
      }
    }
    *at++ = '\r';
    *at++ = '\n';
    if (at >= full) handOn();
  }
  handOn();
  r.doneLines = std::move(doneLines);
}

void writeY(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  writeColumns(p, path, ui, " ", {{&Pattern::yData, &kY5, 13}},
               {"Y ascii file written; one record per line...\r\n" + text::now()}, r);
}

void writeXY(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  writeColumns(p, path, ui, "  -  ", {{&Pattern::xData, &kX5, 13}, {&Pattern::yData, &kY5, 13}},
               {"X, Y ascii file written; one record per line...", text::now()}, r);
}

void writeXYZ(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  writeColumns(
      p, path, ui, " ",
      {{&Pattern::xData, &kX3, 13}, {&Pattern::yData, &kY5, 13}, {&Pattern::zData, &kZ3, 11}},
      {"X ,Y ,Z ascii file; one record per line, done...", text::now()}, r);
}

void writeDplot(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  reportFileName(path, ui);
  ui.report("Attention: the default extension for Dplot file is grf");
  std::string& out = r.bytes;
  out.reserve(std::min(static_cast<std::size_t>(p.nPoints) * 24 + 300, WriteResult::kBlock + 64));
  auto line = [&out](std::string_view text) {
    out += text;
    out += text::kCrLf;
  };
  line("DPLOT/W v1.2");
  line("data");
  line("1");
  // The count as a print item; a whole number text, so that no count is rounded to 7 digits.
  line(" " + text::plainNumber(p.nPoints) + " ");
  for (long i = 1; i <= p.nPoints; ++i) {
    kPlotX.appendTo(out, p.xData[i]);
    out += ',';
    kPlotY.appendTo(out, p.yData[i]);
    out += text::kCrLf;
    r.spill();
  }
  for (std::string_view trailer : {" 1    0", "", ""}) line(trailer);
  line(p.title.substr(0, 35));
  for (std::string_view trailer :
       {"", "2 theta", "int. /a.u.", "1", "0.7560322,0.06053269", "Grid Type", "2", "PointSizes",
        "7", " 10 12 12 11 11 10 10", "Stop"})
    line(trailer);
  r.doneLines = {"DPlot data saved...", text::now()};
}

// Our own files read back: the title line (or DPLOT's head), then the points as written.
Pattern readOwnColumns(const ReadRequest& rq, Ui& ui, int values) {
  reportFileName(rq.path, ui);
  auto lines = dataLines(rq.bytes, rq.ignoreLines);
  Pattern p;
  std::size_t first = 0;
  if (!rq.noHeader && !lines.empty()) {
    if (auto title = ownTitle(lines[0])) p.title = *title;
    first = 1;
  }
  const long n = static_cast<long>(lines.size() - std::min(first, lines.size()));
  ui.report("The number of points is " + plainNumber(n));
  p.allocate(n, values >= 2, true, values >= 3);
  double v[3] = {0, 0, 0};
  for (long i = 1; i <= n; ++i) {
    if (!lineNumbers(lines[first + static_cast<std::size_t>(i - 1)], values, v))
      throw text::EndOfData();
    if (values == 1) {
      p.yData[i] = v[0];
      continue;
    }
    p.xData[i] = v[0];
    p.yData[i] = v[1];
    if (values == 3) p.zData[i] = v[2];
  }
  p.haveData = true;
  p.haveX = values >= 2;
  p.haveZ = values == 3;
  ui.report(doneWithTime());
  return p;
}

Pattern readY(const ReadRequest& rq, Ui& ui) { return readOwnColumns(rq, ui, 1); }
Pattern readXY(const ReadRequest& rq, Ui& ui) { return readOwnColumns(rq, ui, 2); }
Pattern readXYZ(const ReadRequest& rq, Ui& ui) { return readOwnColumns(rq, ui, 3); }

// DPLOT: four head lines (the last the count), the points, then the trailer with the title.
Pattern readDplot(const ReadRequest& rq, Ui& ui) {
  reportFileName(rq.path, ui);
  const auto lines = dataLines(rq.bytes, rq.ignoreLines);
  if (lines.size() < 4 || lines[0] != "DPLOT/W v1.2")
    throw FormatFailure("This is not a DPLOT file.");
  const double count = text::leadingNumber(lines[3]);
  if (count < 0 || count > static_cast<double>(lines.size() - 4)) throw text::EndOfData();
  const long n = std::lround(count);
  ui.report("The number of points is " + plainNumber(n));
  Pattern p;
  p.allocate(n, true, true, false);
  double v[2] = {0, 0};
  for (long i = 1; i <= n; ++i) {
    if (!lineNumbers(lines[static_cast<std::size_t>(i + 3)], 2, v)) throw text::EndOfData();
    p.xData[i] = v[0];
    p.yData[i] = v[1];
  }
  // " 1    0", two empty lines, then the title.
  const auto titleAt = static_cast<std::size_t>(n) + 7;
  if (titleAt < lines.size()) p.title = std::string(lines[titleAt]);
  p.haveX = p.haveData = true;
  ui.report(doneWithTime());
  return p;
}

const ReaderInfo kLineYReader{{}, readLineY, "An error has occured, maybe not fatal.", true};
const ReaderInfo kLineXYReader{{}, readLineXY, "An error has occured.", true};
const ReaderInfo kLineXYZReader{{}, readLineXYZ, "An error has occured.", true};
const ReaderInfo kFreeYReader{
    {kSeparator, "Y data file, ascii"}, readFreeY, "An error has occured.", true};
const ReaderInfo kFreeXYReader{
    {kSeparator, "X, Y : ascii file."}, readFreeXY, "An error has occured.", true};
const ReaderInfo kFreeXYZReader{
    {kSeparator, "X, Y, Z : ascii file."}, readFreeXYZ, "An error has occured.", true};

const ReaderInfo kYReader{{kSeparator, "Y datafile"}, readY, "An error has occured.", true};
const ReaderInfo kXYReader{
    {kSeparator, "XY data file, ascii."}, readXY, "An error has occured.", true};
const ReaderInfo kXYZReader{{kSeparator, "XYZ data file."}, readXYZ, "An error has occured.", true};
const ReaderInfo kDplotReader{
    {kSeparator, "DPLOT/Windows data file."}, readDplot, "An error has occured.", true};

// Only the XYZ writer writes standard deviations: the others leave them uncomputed.
constexpr CheckFlags kCheckYOnly{.needSigma = false};
constexpr CheckFlags kCheckXYOnly{.needX = true, .needSigma = false};

const WriterInfo kYWriter{{"Y datafile"}, kCheckYOnly, writeY};
const WriterInfo kXYWriter{{"XY data file, ascii."}, kCheckXYOnly, writeXY};
const WriterInfo kXYZWriter{{"XYZ data file."}, kCheckX, writeXYZ};
const WriterInfo kDplotWriter{{"DPLOT/Windows data file."}, kCheckXYOnly, writeDplot};

}  // namespace

extern constinit const FormatInfo kLineYFormat{.id = "line-y",
                                               .openCaption = "the first value, as Y",
                                               .reader = &kLineYReader,
                                               .openGroup = OpenGroup::Line};
extern constinit const FormatInfo kLineXYFormat{.id = "line-xy",
                                                .openCaption = "the first 2 values, as XY",
                                                .reader = &kLineXYReader,
                                                .openGroup = OpenGroup::Line};
extern constinit const FormatInfo kLineXYZFormat{.id = "line-xyz",
                                                 .openCaption = "the first 3 values, as XYZ",
                                                 .reader = &kLineXYZReader,
                                                 .openGroup = OpenGroup::Line};
extern constinit const FormatInfo kFreeYFormat{.id = "free-y",
                                               .openCaption = "&Y - free ascii",
                                               .reader = &kFreeYReader,
                                               .openGroup = OpenGroup::Free};
extern constinit const FormatInfo kFreeXYFormat{.id = "free-xy",
                                                .openCaption = "&X, Y - free ascii",
                                                .reader = &kFreeXYReader,
                                                .openGroup = OpenGroup::Free};
extern constinit const FormatInfo kFreeXYZFormat{.id = "free-xyz",
                                                 .openCaption = "X, Y, &Z - free ascii",
                                                 .reader = &kFreeXYZReader,
                                                 .openGroup = OpenGroup::Free};
// Our own writers' files have readers for difral2-cli; the "&Open" menu keeps its items.
extern constinit const FormatInfo kYFormat{
    .id = "y", .saveCaption = "&Y - ascii", .reader = &kYReader, .writer = &kYWriter};
extern constinit const FormatInfo kXYFormat{
    .id = "xy", .saveCaption = "&X, Y - ascii", .reader = &kXYReader, .writer = &kXYWriter};
extern constinit const FormatInfo kXYZFormat{
    .id = "xyz", .saveCaption = "X, Y, &Z - ascii", .reader = &kXYZReader, .writer = &kXYZWriter};
extern constinit const FormatInfo kDplotFormat{.id = "dplot",
                                               .saveCaption = "a DPLOT file",
                                               .reader = &kDplotReader,
                                               .writer = &kDplotWriter,
                                               .saveGroup = SaveGroup::Plot};

}  // namespace difral
