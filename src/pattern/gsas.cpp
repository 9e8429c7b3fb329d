// GSAS constant-wavelength patterns, in lines of up to 80 characters:
//     Quartz, Cu K-alpha                                       (title)
//     INSTRUMENT PARAMETER FILE quartz.prm                    (optional, skipped)
//     BANK 1 4001 801 CONST 1000.00 2.00 0 0 ESD
// ESD: five pairs (intensity, standard deviation) a line, 8 columns each, read free-field:
//        152.     12.    149.     12.    160.     13.    157.     13.    151.     12.
// STD: ten 8-column fields a line, a 2-character counter and a 6-character intensity:
//      1   220 1   214 2   219 2   224
// The STD intensities are stored as they are; the counter says how many detectors were
// averaged into them, so the standard deviation is sqrt(Y / counter) (a blank counter is 1).
// Values beyond the BANK line's NCHAN are padding; a file holding fewer is taken as it is.
// FXYE (read only): "#" comment lines may follow the title; the BANK line's binning is CONS
// (or CONST) and its layout word FXYE, and each point is a line of X (2 theta in
// centidegrees), intensity and standard deviation, blank-separated (FXY: no deviation):
//     BANK 1 12799 12799 CONS 50.000000 0.200000  0 0 FXYE
//       50.000000 65.247734 11.584726
#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "pattern/detect_checks.h"
#include "pattern/field_lines.h"
#include "pattern/format.h"
#include "pattern/measurement_fields.h"
#include "pattern/gsas_bank.h"
#include "pattern/read_helpers.h"
#include "text/clock.h"
#include "text/free_field.h"
#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral {

namespace {

using text::plainNumber;

constexpr std::string_view kStdFailure =
    "Something is wrong here...This error may appear in case of an incomplete line.";

bool startsUpper(std::string_view line, std::string_view word) {
  if (line.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(line[i])) != word[i]) return false;
  return true;
}

bool isInstrumentLine(std::string_view line) { return startsUpper(line, "INSTRUMENT PARAMETER"); }

std::string domainLine(const Pattern& p) {
  return "Domain in header ; start, step, end :" + plainNumber(p.xStart) + ", " +
         plainNumber(p.xStep) + ", " + plainNumber(p.xEnd);
}

void takeBank(Pattern& p, const BankLine& bank) {
  if (bank.nPoints < 0) throw std::runtime_error("Subscript out of range");
  p.nPoints = bank.nPoints;
  p.xStart = bank.xStart;
  p.xStep = bank.xStep;
  p.xEnd = bank.xEnd;
  p.haveRange = true;
}

// A file holding fewer points than its header says keeps what it holds, and says so.
void settleCount(Pattern& p, long present, long declared, Ui& ui) {
  if (present == 0) throw std::runtime_error("No data values were found.");
  if (declared >= 0 && present < declared) {
    ui.report("The file holds only " + plainNumber(present) + " of the " + plainNumber(declared) +
              " data points given in its header.");
    p.xEnd = p.xStart + p.xStep * static_cast<double>(present - 1);
  }
  p.nPoints = present;
}

Pattern readEsd(const ReadRequest& rq, Ui& ui) {
  ui.report(kSeparator);
  ui.report(rq.path.string() + " open; this file is supposed to be a GSAS ESD file");
  const long total = text::countLines(rq.bytes);
  ui.report("This file has " + plainNumber(total) + " lines.");
  ui.report(plainNumber(rq.ignoreLines) + " line(s) will be ignored.");
  ui.report("Maximum allowed data number is " + plainNumber((total - rq.ignoreLines) * 5));
  text::LineCursor cursor(rq.bytes, skipIgnoredLines(rq.bytes, rq.ignoreLines));

  Pattern p;
  long declared = -1;
  if (!rq.noHeader) {
    p.title = cursor.next();
    ui.report("The title for this line is\r\n" + p.title);
    std::string_view bank = cursor.next();
    ui.report("INSTRUMENT PARAMETER statement will be ignored, if any.");
    if (isInstrumentLine(bank)) bank = cursor.next();
    if (bank.substr(0, 4) != "BANK")
      ui.report("Something may be wrong, here...Where is the statement BANK ?");
    const BankLine parsed = parseBankLine(bank);
    ui.report("The number of data points is " + plainNumber(parsed.nPoints));
    takeBank(p, parsed);
    ui.report(domainLine(p));
    declared = parsed.nPoints;
  }

  // Pairs read free-field up to NCHAN or the end of the data; an intensity without its
  // deviation reads past the end of the file.
  text::FreeFieldReader reader(rq.bytes, cursor.position());
  const auto capacity = rq.bytes.size() / 4 + 1;
  p.yData.assign(1, 0.0);
  p.zData.assign(1, 0.0);
  p.yData.reserve(declared >= 0 ? std::min<std::size_t>(declared + 1, capacity) : capacity);
  p.zData.reserve(p.yData.capacity());
  long present = 0;
  while ((declared < 0 || present < declared) && !reader.atEnd()) {
    p.yData.push_back(reader.readNumber());
    p.zData.push_back(reader.readNumber());
    ++present;
  }
  settleCount(p, present, declared, ui);
  p.haveData = p.haveZ = true;
  ui.report("Done..");
  return p;
}

Pattern readStdValues(const ReadRequest& rq, Ui& ui) {
  ui.report("The input filename is " + rq.path.string());
  const long total = text::countLines(rq.bytes);
  ui.report("This file has " + plainNumber(total) + " lines, " + plainNumber(rq.ignoreLines) +
            " will be ignored.");
  text::LineCursor cursor(rq.bytes, skipIgnoredLines(rq.bytes, rq.ignoreLines));

  Pattern p;
  long declared = -1;
  if (!rq.noHeader) {
    p.title = cursor.next();
    ui.report("The title in this file is " + p.title);
    std::string_view bank = cursor.next();
    if (isInstrumentLine(bank)) {
      ui.report("Instrument parameter not used.");
      bank = cursor.next();
    }
    if (!startsUpper(bank, "BANK")) ui.report("Something may be wrong...");
    takeBank(p, parseBankLine(bank));
    declared = p.nPoints;
  }

  const auto lines = linesFrom(rq.bytes, cursor.position());
  const long room = static_cast<long>(lines.size()) * 10;
  const long capacity = declared >= 0 ? std::min(declared, room) : room;
  p.yData.assign(static_cast<std::size_t>(capacity + 1), 0.0);
  p.zData.assign(static_cast<std::size_t>(capacity + 1), 0.0);
  const auto block = readFieldLines(lines, 0, declared, 10, 8,
                                    [&p](long i, std::string_view line, std::size_t column) {
                                      double counter = text::fixedField(line, column, 2);
                                      if (counter <= 0) counter = 1;
                                      const double y = text::fixedField(line, column + 2, 6);
                                      p.yData[i] = y;
                                      p.zData[i] = y > 0 ? std::sqrt(y / counter) : 0.1;
                                    });
  settleCount(p, block.taken, declared, ui);
  p.yData.resize(static_cast<std::size_t>(p.nPoints + 1));
  p.zData.resize(p.yData.size());
  p.haveData = p.haveZ = true;
  return p;
}

// The STD reader's failure line is followed by what went wrong.
Pattern readStd(const ReadRequest& rq, Ui& ui) {
  try {
    return readStdValues(rq, ui);
  } catch (const std::exception& e) {
    throw FormatFailure(std::string(kStdFailure) + "\r\n" + e.what());
  }
}

// The blank-separated words of a line.
std::vector<std::string_view> bankWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t from = line.find_first_not_of(" \t", i);
    if (from == std::string_view::npos) break;
    i = std::min(line.find_first_of(" \t", from), line.size());
    words.push_back(line.substr(from, i - from));
  }
  return words;
}

bool isComment(std::string_view line) { return line.starts_with('#'); }

// The words of an FXYE (or FXY) BANK line with constant-wavelength binning; none otherwise.
std::vector<std::string_view> fxyeBankWords(std::string_view line) {
  auto words = bankWords(line);
  if (words.size() < 6 || words[0] != "BANK" || (words[4] != "CONS" && words[4] != "CONST") ||
      (words.back() != "FXYE" && words.back() != "FXY"))
    return {};
  return words;
}

Pattern readFxyeValues(const ReadRequest& rq, Ui& ui) {
  ui.report(rq.path.string() + " open; this file is supposed to be a GSAS FXYE file");
  text::LineCursor cursor(rq.bytes);
  long lineNumber = cursor.skip(rq.ignoreLines);
  auto nextLine = [&] {
    ++lineNumber;
    return cursor.next();
  };
  Pattern p;
  long declared = -1;
  bool deviations = true;
  if (!rq.noHeader) {
    p.title = nextLine();
    ui.report("The title in this file is " + p.title);
    std::string_view bank = nextLine();
    while (!cursor.atEnd() && (isComment(bank) || isInstrumentLine(bank))) bank = nextLine();
    const auto words = fxyeBankWords(bank);
    if (words.empty())
      throw std::runtime_error("No BANK line of constant-wavelength FXYE data follows the title.");
    const double count = text::leadingNumber(words[2]);
    if (!(count >= 0 && count < 1e15)) throw std::runtime_error("Overflow");
    declared = static_cast<long>(std::nearbyint(count));
    deviations = words.back() == "FXYE";
    ui.report("The number of data points is " + plainNumber(declared));
  }

  // One point a line up to NCHAN, the end of the file or the next bank.
  std::vector<double> xs, ys, zs;
  const std::size_t width = deviations ? 3 : 2;
  while (!cursor.atEnd() && (declared < 0 || static_cast<long>(xs.size()) < declared)) {
    const std::string_view line = nextLine();
    if (text::isBlank(line) || isComment(line)) continue;
    if (line.starts_with("BANK")) {
      ui.report("The file holds more than one bank; the first one was read.");
      break;
    }
    const auto numbers = leadingNumbers(line);
    if (numbers.size() < width)
      throw std::runtime_error("Line " + plainNumber(lineNumber) + " is not a point of " +
                               (deviations ? "X, Y and sigma: " : "X and Y: ") +
                               std::string(line.substr(0, 60)));
    xs.push_back(numbers[0] / 100);
    ys.push_back(numbers[1]);
    if (deviations) zs.push_back(numbers[2]);
  }
  const long present = static_cast<long>(xs.size());
  if (present == 0) throw std::runtime_error("No data values were found.");
  if (declared >= 0 && present < declared)
    ui.report("The file holds only " + plainNumber(present) + " of the " + plainNumber(declared) +
              " data points given in its header.");
  p.allocate(present, true, true, deviations);
  std::copy(xs.begin(), xs.end(), p.xData.begin() + 1);
  std::copy(ys.begin(), ys.end(), p.yData.begin() + 1);
  if (deviations) std::copy(zs.begin(), zs.end(), p.zData.begin() + 1);
  p.xStart = xs.front();
  p.xEnd = xs.back();
  p.xStep = present > 1 ? (p.xEnd - p.xStart) / static_cast<double>(present - 1) : 0;
  p.haveX = p.haveData = true;
  p.haveZ = deviations;
  ui.report(plainNumber(present) + " points read..");
  ui.report(doneWithTime());
  return p;
}

// The failure line is followed by what went wrong.
Pattern readFxye(const ReadRequest& rq, Ui& ui) {
  try {
    return readFxyeValues(rq, ui);
  } catch (const std::exception& e) {
    throw FormatFailure("Something is wrong here...\r\n" + std::string(e.what()));
  }
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

void requireArrays(const Pattern& p, bool z) {
  const auto size = static_cast<std::size_t>(p.nPoints + 1);
  if (p.nPoints < 0 || p.yData.size() < size || (z && p.zData.size() < size))
    throw std::runtime_error("Subscript out of range");
}

// The BANK line declares exactly the points and the data lines that follow it.
std::string bankLine(const Pattern& p, long perLine, std::string_view layout) {
  const long n = p.nPoints;
  return padded("BANK 1 " + plainNumber(n) + " " + plainNumber((n + perLine - 1) / perLine) +
                    " CONST " + plainNumber(text::roundTo15(p.xStart) * 100) + " " +
                    plainNumber(text::roundTo15(p.xStep) * 100) + " 0 0 " + std::string(layout),
                80);
}

// What the two writers do not share.
struct WriteLayout {
  std::string_view word;  // closes the BANK line
  long perLine = 0;
  bool deviations = false;    // each point is its intensity and its standard deviation
  std::string_view prefix{};  // before each point: STD's blank counter
  std::string_view valuePattern;
  std::size_t valueWidth;
  std::string_view savedLine;
};

constexpr WriteLayout kEsdLayout{
    .word = "ESD",
    .perLine = 5,
    .deviations = true,
    .valuePattern = "######0.",
    .valueWidth = 8,
    .savedLine = "GSAS ESD file written. Attention: you may have to adjust the datafile."};
constexpr WriteLayout kStdLayout{
    .word = "STD",
    .perLine = 10,
    .prefix = "  ",
    .valuePattern = "#####0",
    .valueWidth = 6,
    .savedLine = "GSAS STD file written. Attention: you may have to adjust the datafile."};

template <const WriteLayout& layout>
void writeGsas(const Pattern& p, const std::filesystem::path& path, Ui& ui, WriteResult& r) {
  ui.report("The requested file is " + path.string());
  requireArrays(p, layout.deviations);
  std::string& out = r.bytes;
  const std::size_t pointBytes =
      layout.prefix.size() + layout.valueWidth * (layout.deviations ? 2 : 1) + 1;
  out.reserve(static_cast<std::size_t>(p.nPoints) * pointBytes + 170);
  out += padded(headerTitle(p), 80) + "\r\n";
  out += bankLine(p, layout.perLine, layout.word) + "\r\n";
  appendFieldLines(out, p.nPoints, layout.perLine, [&p](std::string& o, long i) {
    o += layout.prefix;
    o += text::formatRight(p.yData[i], layout.valuePattern, layout.valueWidth);
    if (layout.deviations)
      o += text::formatRight(p.zData[i], layout.valuePattern, layout.valueWidth);
  });
  r.doneLines = {std::string(layout.savedLine), text::now()};
}

// The blank-separated words of the BANK line after the title (and the INSTRUMENT PARAMETER
// line, if any), when it is a constant-wavelength one; none otherwise.
std::vector<std::string_view> constantBankWords(std::string_view head) {
  text::LineCursor cursor(head);
  cursor.next();
  std::string_view bank = cursor.next();
  if (isInstrumentLine(bank)) bank = cursor.next();
  if (!bank.starts_with("BANK")) return {};
  const auto words = bankWords(bank);
  constexpr std::size_t kFieldsUpToTheStep = 7;
  if (words.size() < kFieldsUpToTheStep || words[4] != "CONST") return {};
  return words;
}

// The layout word closing the BANK line: "ESD" here; "STD" or none (a coefficient last) for STD.
bool looksLikeGsasEsd(std::string_view head) {
  const auto words = constantBankWords(head);
  return !words.empty() && words.back() == "ESD";
}
bool looksLikeGsasStd(std::string_view head) {
  const auto words = constantBankWords(head);
  if (words.empty()) return false;
  const char last = words.back().front();
  return words.back() == "STD" || std::isdigit(static_cast<unsigned char>(last)) || last == '.' ||
         last == '-' || last == '+';
}

// The title, "#" comment lines (and an INSTRUMENT PARAMETER line), then an FXYE BANK line.
bool looksLikeGsasFxye(std::string_view head) {
  text::LineCursor cursor(head);
  cursor.next();
  while (!cursor.atEnd()) {
    const std::string_view line = cursor.next();
    if (isComment(line) || isInstrumentLine(line)) continue;
    // The BANK line must be whole: the head may end in the middle of a line.
    return !cursor.atEnd() && !fxyeBankWords(line).empty();
  }
  return false;
}

const ReaderInfo kGsasEsdReader{{}, readEsd, "Something is wrong here...", true};
const ReaderInfo kGsasStdReader{
    {kSeparator, "Reading a GSAS STD type file."}, readStd, kStdFailure, true};

const ReaderInfo kGsasFxyeReader{
    {kSeparator, "Reading a GSAS FXYE type file."}, readFxye, "Something is wrong here...", true};

const WriterInfo kGsasEsdWriter{{"Trying to save GSAS ESD file. Checking data."},
                                kCheckRange,
                                writeGsas<kEsdLayout>,
                                "An error has occured.",
                                false,
                                true};
const WriterInfo kGsasStdWriter{
    {"Trying to save a GSAS STD file. Checking..."}, kCheckRange, writeGsas<kStdLayout>};

}  // namespace

// Read only, through detection and difral2-cli: the "&Open" menu keeps its GSAS items.
extern constinit const FormatInfo kGsasFxyeFormat{.id = "gsas-fxye",
                                                  .openCaption = "Gsas - CW FXYE",
                                                  .reader = &kGsasFxyeReader,
                                                  .looksLike = looksLikeGsasFxye,
                                                  .openGroup = OpenGroup::Other};
extern constinit const FormatInfo kGsasEsdFormat{.id = "gsas-esd",
                                                 .openCaption = "Gsas - CW &ESD",
                                                 .saveCaption = "Gsas - CW &ESD",
                                                 .reader = &kGsasEsdReader,
                                                 .writer = &kGsasEsdWriter,
                                                 .looksLike = looksLikeGsasEsd};
extern constinit const FormatInfo kGsasStdFormat{.id = "gsas-std",
                                                 .openCaption = "&Gsas - CW STD",
                                                 .saveCaption = "&Gsas - CW STD",
                                                 .reader = &kGsasStdReader,
                                                 .writer = &kGsasStdWriter,
                                                 .looksLike = looksLikeGsasStd};

}  // namespace difral
