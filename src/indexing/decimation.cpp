/*
 * Thins a reflection list by 2 theta and adds the survivors to a SHELX .hkl file. The input text
 * goes through a fixed-column or a free-format reader into reflections held in memory; each gets
 * its 2 theta from the reciprocal cell, and the list is put in ascending order when it is not so
 * already. One pass then turns the kept reflections into text records, which are joined to the
 * earlier content of the output file. checkedCell has to run first, because the angle calculation
 * takes its reciprocal values as they are.
 */
#include "indexing/decimation.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "app/answers.h"
#include "app/atomic_file.h"
#include "app/report_sink.h"
#include "app/ui.h"
#include "cell/cell_math.h"
#include "numeric/angles.h"
#include "pattern/shelx_line.h"
#include "text/free_field.h"
#include "text/lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::indexing {

namespace {

// The angle factor of the 2 theta calculation.
constexpr double kAngle = 57.29577951307855;

// The readers fill everything but twoTheta, which stays 0 until decimate computes it.
struct Reflection {
  int h = 0, k = 0, l = 0;
  float fo2 = 0, sigma = 0;
  int batch = 1;
  double twoTheta = 0;
};

// One fixed-column field read as a whole number; nothing for a blank or non-numeric field.
std::optional<int> wholeAt(std::string_view line, std::size_t column, std::size_t width) {
  // Columns count from 1. The test keeps substr from throwing on a short line, while a field cut
  // off by the line end is still read from the characters it has.
  if (line.size() < column) return std::nullopt;
  double value = 0;
  if (!text::parseNumber(line.substr(column - 1, width), value)) return std::nullopt;
  try {
    // A value that roundWhole refuses with a range_error counts as no number, just like text in
    // the field.
    return static_cast<int>(roundWhole(value));
  } catch (const std::range_error&) {
    return std::nullopt;
  }
}

std::optional<float> singleAt(std::string_view line, std::size_t column, std::size_t width) {
  if (line.size() < column) return std::nullopt;
  double value = 0;
  if (!text::parseNumber(line.substr(column - 1, width), value)) return std::nullopt;
  return static_cast<float>(value);
}

// h, k, l, Fo^2 and sigma in columns 1-28; the SHELX batch in columns 29-32 when the line has it.
std::optional<Reflection> fixedRecord(std::string_view line, bool shelx, int batch) {
  Reflection r;
  const auto h = wholeAt(line, 1, 4), k = wholeAt(line, 5, 4), l = wholeAt(line, 9, 4);
  if (!h || !k || !l) return std::nullopt;
  r.h = *h;
  r.k = *k;
  r.l = *l;
  if (r.h == 0 && r.k == 0 && r.l == 0) return r;  // the terminator needs no values
  const auto fo2 = singleAt(line, 13, 8), sigma = singleAt(line, 21, 8);
  if (!fo2 || !sigma) return std::nullopt;
  r.fo2 = *fo2;
  r.sigma = *sigma;
  r.batch = batch;
  if (shelx) {
    r.batch = 1;
    // Columns 29-32 begin at offset 28. A missing or blank field leaves the batch at 1, but other
    // text that is no number rejects the whole record.
    if (line.size() > 28 && !text::isBlank(line.substr(28, 4))) {
      const auto b = wholeAt(line, 29, 4);
      if (!b) return std::nullopt;
      r.batch = *b;
    }
  }
  return r;
}

// The reflections read before a stop remain usable. stopNote stays empty when the reading ends at
// the end of the input or at a 0 0 0 record.
struct ReadOutcome {
  std::vector<Reflection> reflections;
  std::optional<std::string> stopNote;
};

ReadOutcome readFixed(std::string_view input, bool shelx, int batch, ReportSink& report) {
  ReadOutcome out;
  text::LineCursor lines(input);
  long lineNumber = 0;
  if (!shelx) {
    lines.next();
    ++lineNumber;
    report.report("the first line in .fou file ignored...");
  }
  while (!lines.atEnd()) {
    const std::string_view line = lines.next();
    ++lineNumber;
    const auto r = fixedRecord(line, shelx, batch);
    // A line that does not parse ends the reading; it is not skipped.
    if (!r) {
      // Blank lines at the end are no reflections left unread.
      bool restBlank = text::isBlank(line);
      // The look-ahead walks a copy of the cursor and gives up at the first line that is not
      // blank.
      for (text::LineCursor rest = lines; restBlank && !rest.atEnd();)
        restBlank = text::isBlank(rest.next());
      if (!restBlank)
        out.stopNote = "The reading stopped at line " + text::plainNumber(lineNumber) +
                       ", which holds no reflection.";
      break;
    }
    // The 0 0 0 record is not stored, and whatever follows it is not read.
    if (r->h == 0 && r->k == 0 && r->l == 0) break;
    out.reflections.push_back(*r);
  }
  return out;
}

ReadOutcome readGsas(std::string_view input, int batch) {
  ReadOutcome out;
  text::FreeFieldReader reader(input);
  while (!reader.atEnd()) {
    // All eleven numbers are consumed although only five are used, so that the next reflection
    // starts at its own h.
    double v[11];
    try {
      for (double& x : v) x = reader.readNumber();
    } catch (const std::exception&) {
      // A reflection broken off midway is dropped whole. The note counts from 1: with 12 stored,
      // it names reflection 13.
      out.stopNote = "The reading stopped at reflection " +
                     text::plainNumber(static_cast<long>(out.reflections.size()) + 1) +
                     ", which is incomplete.";
      break;
    }
    Reflection r;
    try {
      r.h = static_cast<int>(roundWhole(v[0]));
      r.k = static_cast<int>(roundWhole(v[1]));
      r.l = static_cast<int>(roundWhole(v[2]));
    } catch (const std::range_error&) {
      out.stopNote = "The reading stopped at reflection " +
                     text::plainNumber(static_cast<long>(out.reflections.size()) + 1) +
                     ", whose h, k or l is out of range.";
      break;
    }
    if (r.h == 0 && r.k == 0 && r.l == 0) break;
    // Three indices come first, so the fifth and sixth of the eight values after them sit at 3 + 4
    // = 7 and 8.
    r.fo2 = static_cast<float>(v[7]);
    r.sigma = static_cast<float>(v[8]);
    r.batch = batch;
    out.reflections.push_back(r);
  }
  return out;
}

std::string whole(int value) { return text::formatPattern(static_cast<double>(value), "###0"); }

// The values are single precision; they are rounded as numbers, never cut as text.
std::string rounded(float value) { return text::formatPattern(value, "######0."); }

// Only the three indices decide; the Fo^2, sigma and batch columns are not looked at.
bool isTerminator(std::string_view line) {
  const auto h = wholeAt(line, 1, 4), k = wholeAt(line, 5, 4), l = wholeAt(line, 9, 4);
  return h && k && l && *h == 0 && *k == 0 && *l == 0;
}

}  // namespace

CellPair checkedCell(const std::array<double, 6>& parameters, double wavelength) {
  // The negated comparison also refuses NaN, which a plain v <= 0 would let through. The limit of
  // 180 holds for the edges as well as the angles.
  for (double v : parameters)
    if (!(v > 0) || v > 180) throw Refusal("Incorrect cell parameters. Try again.");
  if (!(wavelength > 0) || wavelength > 5) throw Refusal("Wrong wavelength...");
  cell::Cell direct;
  direct.parameters = parameters;
  double volume = 0;
  try {
    volume = cell::cellVolume(direct);
  } catch (const std::exception&) {
    throw Refusal("Error in computing the reciprocal cell.");
  }
  const cell::ReciprocalResult reciprocal = cell::reciprocalCell(direct, volume);
  bool angleFailed = false;
  for (bool failed : reciprocal.angleFailed) angleFailed = angleFailed || failed;
  // Angles can each be in range and still form no cell: with 30, 30 and 120 the largest exceeds
  // the sum of the other two. Whether the failure shows as an exception, a flag or an unusable
  // volume, the caller gets the same message.
  if (reciprocal.failed || angleFailed || !std::isfinite(volume) || !(volume > 0))
    throw Refusal("Error in computing the reciprocal cell.");
  CellPair cells;
  // Both arrays keep the order edges 0-2, angles 3-5, volume 6; twoTheta and cellReport index them
  // by it.
  for (std::size_t i = 0; i < 6; ++i) {
    cells.direct[i] = parameters[i];
    cells.reciprocal[i] = reciprocal.cell.parameters[i];
  }
  cells.direct[6] = volume;
  cells.reciprocal[6] = reciprocal.inverseVolume;
  return cells;
}

std::vector<std::string> cellReport(const CellPair& cells) {
  std::vector<std::string> lines{std::string(kSeparator),
                                 "Direct and reciprocal values of the parameters:"};
  for (std::size_t i = 0; i < 7; ++i)
    lines.push_back(text::formatRight(cells.direct[i], "##0.0000  ", 10) + std::string(7, ' ') +
                    text::formatRight(cells.reciprocal[i], "##0.0000  ", 10));
  lines.emplace_back(kSeparator);
  return lines;
}

std::vector<std::string> announcement(ReflectionFormat format) {
  std::vector<std::string> lines;
  switch (format) {
    case ReflectionFormat::Fullprof:
      lines = {"Trying to read and \"decimate\" a Fullprof fou file.\r\nPlease wait..."};
      break;
    case ReflectionFormat::Gsas:
      lines = {"Trying to read a GSAS Reflection file.\r\nPlease wait...",
               "Warning: the file must be saved with the option R/ascii in Reflist program"};
      break;
    case ReflectionFormat::Shelx:
      lines = {"Trying to read and \"decimate\" a shelx hkl file.\r\nPlease wait..."};
      break;
  }
  lines.emplace_back("Intended output: h, k, l, Fosq, esd(Fosq) ");
  lines.emplace_back("The output format is for Shelx .hkl file");
  return lines;
}

void checkWidth(ReflectionFormat format, float width) {
  const bool gsas = format == ReflectionFormat::Gsas;
  const float low = gsas ? 0.0005f : 0.005f, high = gsas ? 0.5f : 1.0f;
  // Both limits are accepted, and NaN is refused through the negated test. A width of 0.001 passes
  // for GSAS and is refused for the other two formats.
  if (!(width >= low) || width > high) throw Refusal("Incorrect value, try again...");
}

// Builds 1/d^2 from the reciprocal cell and applies Bragg's law, sin theta = wavelength / (2d).
// For a cubic cell with a = 4 and wavelength 1.6, reflection 1 0 0 has a* = 0.25 and sum = 0.0625,
// so the sine is 0.8 * 0.25 = 0.2 and 2 theta is about 23.07 degrees.
double twoTheta(const CellPair& cells, double wavelength, int h, int k, int l, ReportSink& report) {
  const auto& r = cells.reciprocal;
  // In doubles from the start: the squares of indices a file gives overflow an int.
  const double H = h, K = k, L = l;
  // Each cross term takes the angle between its two axes: h l goes with beta* (index 4), k l with
  // alpha* (3) and h k with gamma* (5).
  const double sum = H * H * r[0] * r[0] + K * K * r[1] * r[1] + L * L * r[2] * r[2] +
                     2.0 * H * L * r[0] * r[2] * std::cos(r[4] / kAngle) +
                     2.0 * K * L * r[1] * r[2] * std::cos(r[3] / kAngle) +
                     2.0 * H * K * r[0] * r[1] * std::cos(r[5] / kAngle);
  // Rounding or bad values can make the sum negative or NaN, and the negated test catches both
  // before the square root. The 0 returned can never exceed a positive width, so decimate drops
  // such a reflection but still counts it as found.
  if (!(sum >= 0) || !std::isfinite(sum)) {
    report.report("Error in 2 theta calculation...?");
    return 0;
  }
  const AngleResult theta = asn(wavelength / 2 * std::sqrt(sum));
  if (theta.failed) report.report(kAsnFailure);
  return theta.radians * kAngle * 2;
}

DecimationResult decimate(const DecimationParams& p, const CellPair& cells, std::string_view input,
                          ReportSink& report) {
  ReadOutcome read = p.format == ReflectionFormat::Gsas
                         ? readGsas(input, p.batch)
                         : readFixed(input, p.format == ReflectionFormat::Shelx, p.batch, report);
  DecimationResult result;
  for (Reflection& r : read.reflections)
    r.twoTheta = twoTheta(cells, p.wavelength, r.h, r.k, r.l, report);
  auto ascending = [](const Reflection& a, const Reflection& b) { return a.twoTheta < b.twoTheta; };
  // The order is tested first so that sorted is set only when something really moved. The stable
  // sort keeps file order among equal angles, so the earliest of them is the one that can be kept.
  if (!std::is_sorted(read.reflections.begin(), read.reflections.end(), ascending)) {
    std::stable_sort(read.reflections.begin(), read.reflections.end(), ascending);
    result.sorted = true;
  }
  // Starting from 0 means the first reflection must itself lie above the width.
  double last = 0;
  for (const Reflection& r : read.reflections) {
    ++result.found;
    // The distance is measured from the last one kept, not the last one read, so small steps add
    // up. With a width of 0.01, the angles 10.000, 10.006 and 10.012 give keep, drop, keep.
    if (!(r.twoTheta > last + p.width)) continue;
    const ShelxFields fields{whole(r.h),     whole(r.k),       whole(r.l),
                             rounded(r.fo2), rounded(r.sigma), whole(r.batch)};
    result.records += shelxLine(fields);
    // The test looks at the rounded text, so a sigma of 0.4 counts here although it is not zero in
    // the input.
    if (fields.sigma == "0.") ++result.zeroSigmas;
    ++result.written;
    last = r.twoTheta;
  }
  result.stopNote = std::move(read.stopNote);
  return result;
}

std::string mergedOutput(std::string_view existing, std::string_view records) {
  // body is a shortened view of the same text, so offsets found in it are valid in existing too.
  // Dropping the trailing line breaks makes the last line with content the one that is tested.
  std::string_view body = existing;
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
  const std::size_t lastStart = body.find_last_of("\r\n");
  const std::size_t start = lastStart == std::string_view::npos ? 0 : lastStart + 1;
  std::string out;
  // Cutting at start removes the old terminator together with the line breaks after it; otherwise
  // the new records would follow an end mark.
  if (!body.empty() && isTerminator(body.substr(start))) {
    out = std::string(existing.substr(0, start));
  } else {
    out = std::string(existing);
    // Without this line break the first new record would run on in the last existing line.
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += text::kCrLf;
  }
  out += records;
  out += kTerminatorRecord;
  out += text::kCrLf;
  return out;
}

DecimationResult decimateFile(const DecimationParams& p, const CellPair& cells,
                              const std::filesystem::path& input,
                              const std::filesystem::path& output, ReportSink& report) {
  std::error_code error;
  // The output is rewritten whole, so the check comes before any reading. The error_code overloads
  // return false on failure instead of throwing; an input that does not exist is then refused by
  // the read below.
  if (std::filesystem::exists(output, error) && std::filesystem::equivalent(input, output, error))
    throw Refusal("The output file is the input file: choose another output file.");
  std::string bytes, existing;
  try {
    bytes = readWholeFile(input);
  } catch (const std::exception&) {
    throw Refusal("The file " + input.string() + " cannot be read.");
  }
  // A missing output leaves existing empty and the run starts a new file. One that exists but
  // cannot be read is refused, since writing would lose its records.
  if (std::filesystem::exists(output, error)) {
    try {
      existing = readWholeFile(output);
    } catch (const std::exception&) {
      throw Refusal("The file " + output.string() + " cannot be read.");
    }
  }
  // All records are formatted before the write, so a refusal here leaves the output file as it
  // was.
  DecimationResult result = decimate(p, cells, bytes, report);
  writeInputFile(output, mergedOutput(existing, result.records));
  if (result.sorted)
    report.report("The reflections were not in ascending 2 theta: they were sorted first.");
  if (result.stopNote) report.report(*result.stopNote);
  report.report(text::plainNumber(result.found) + " lines found...");
  report.report(text::plainNumber(result.found - result.written) + " lines discarded...");
  if (result.zeroSigmas > 0)
    report.report(text::plainNumber(result.zeroSigmas) +
                  " sigma values round to 0. in the output (SHELX reads them as 0).");
  return result;
}

}  // namespace difral::indexing
