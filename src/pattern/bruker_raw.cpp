// Bruker RAW version 4 ("RAW4.00"), little-endian, offsets from 0:
//     0     "RAW4.00"                  12  measurement date "MM/DD/YYYY"   24  time "hh:mm:ss"
//     56    uint32: length of the file's records, which start at 61
//     records: uint32 type, uint32 length (both included); type 10 is a text entry (its key
//              in 24 bytes from 12, its value from 36: "SAMPLEID", "COMMENT", "USER" ...), type
//              30 the tube (K-alpha1 a double at 80, the anode's symbol at 116)
//     then each range: a 160-byte header
//         4   uint32 point count           72  double start     80  double step
//         92  float step time (s)          140 uint32 length of the range's own records
//     its records, and one float a point: the counts of the step.
// Further ranges follow the first one in the same layout; the first one is read.
#include "pattern/bruker_raw.h"

#include <cmath>
#include <string>

#include "pattern/binary_bytes.h"
#include "pattern/xylib_formats.h"
#include "text/clock.h"
#include "text/numbers.h"

namespace difral {

namespace {

constexpr std::size_t kFileHeader = 61, kRangeHeader = 160;

// A NUL-ended text of at most `size` bytes from 0-based `offset`, without trailing blanks.
std::string fixedText(std::string_view bytes, std::size_t offset, std::size_t size) {
  if (offset >= bytes.size()) return {};
  std::string_view field = bytes.substr(offset, size);
  field = field.substr(0, field.find('\0'));
  while (!field.empty() && static_cast<unsigned char>(field.back()) <= ' ') field.remove_suffix(1);
  return std::string(field);
}

std::uint32_t uint32At(std::string_view bytes, std::size_t offset) {
  return littleEndianUint32(bytes, offset + 1);
}

[[noreturn]] void notRaw4(const std::string& why) {
  throw FormatFailure("This is not a readable Bruker RAW version 4 file: " + why);
}

// A range: its header, then its own records, then one float a point.
struct Range {
  std::uint32_t n = 0;
  double start = 0, step = 0, stepTime = 0;
  std::size_t data = 0;  // where its counts start
  std::size_t end() const { return data + 4ull * n; }
};

Range rangeAt(std::string_view bytes, std::size_t at) {
  Range r;
  r.n = uint32At(bytes, at + 4);
  r.start = littleEndianDouble(bytes, at + 73);
  r.step = littleEndianDouble(bytes, at + 81);
  r.stepTime = littleEndianFloat(bytes, at + 93);
  r.data = at + kRangeHeader + uint32At(bytes, at + 140);
  if (r.n < 1 || !(r.stepTime > 0) || !std::isfinite(r.start) || !std::isfinite(r.step))
    notRaw4("its range header is not valid");
  if (r.end() > bytes.size()) notRaw4("its counts run past the end");
  return r;
}

// The ranges of the file: the first, and each valid range that follows the one before.
long rangesFrom(std::string_view bytes, const Range& first) {
  long count = 1;
  for (std::size_t next = first.end(); next + kRangeHeader <= bytes.size(); ++count) {
    try {
      next = rangeAt(bytes, next).end();
    } catch (const std::exception&) {
      break;
    }
  }
  return count;
}

}  // namespace

bool looksLikeBrukerRaw(std::string_view head) {
  return head.starts_with("RAW ") || head.starts_with("RAW2") || head.starts_with("RAW1.01") ||
         head.starts_with("RAW4.00");
}

Pattern readBrukerRaw4(std::string_view bytes, long* ranges) {
  if (!bytes.starts_with("RAW4.00")) notRaw4("it does not start with RAW4.00");
  try {
    Pattern p;
    Measurement& m = p.measurement;
    m.sourceFormat = "Bruker RAW version 4";
    const std::string date = fixedText(bytes, 12, 12);
    if (!date.empty() && date != "01/01/0001") m.date = date + " " + fixedText(bytes, 24, 10);
    std::string comment;

    const std::size_t recordsEnd = kFileHeader + uint32At(bytes, 56);
    if (recordsEnd > bytes.size()) notRaw4("its records run past the end");
    for (std::size_t at = kFileHeader; at + 8 <= recordsEnd;) {
      const std::uint32_t type = uint32At(bytes, at), length = uint32At(bytes, at + 4);
      if (length < 8 || at + length > recordsEnd) notRaw4("a record has a wrong length");
      const std::string_view record = bytes.substr(at, length);
      if (type == 10 && length >= 36) {
        const std::string key = fixedText(record, 12, 24);
        const std::string value = fixedText(record, 36, length - 36);
        if (key == "SAMPLEID") m.sample = value;
        if (key == "COMMENT") comment = value;
      } else if (type == 30 && length >= 120) {
        // Stored from a single-precision value: its shortest text gives the angstroms.
        m.wavelength =
            std::stod(text::plainNumber(static_cast<float>(littleEndianDouble(record, 81))));
        m.anode = fixedText(record, 116, 4);
      }
      at += length;
    }

    const Range range = rangeAt(bytes, recordsEnd);
    const std::uint32_t n = range.n;
    const std::size_t data = range.data;
    const double stepTime = range.stepTime;
    p.xStart = range.start;
    p.xStep = range.step;
    m.stepTime = stepTime;
    if (ranges) *ranges = rangesFrom(bytes, range);

    p.allocate(static_cast<long>(n), true, true, false);
    for (std::uint32_t i = 0; i < n; ++i) {
      p.xData[i + 1] = p.xStart + static_cast<double>(i) * p.xStep;
      p.yData[i + 1] =
          static_cast<double>(littleEndianFloat(bytes, data + 4ull * i + 1)) / stepTime;
    }
    p.xEnd = p.xData[n];
    p.title = !m.sample.empty() ? m.sample : comment;
    p.haveX = p.haveRange = p.haveData = true;
    return p;
  } catch (const PastEndOfFile&) {
    notRaw4("it ends too early");
  }
}

Pattern readBrukerRawFile(const ReadRequest& request, Ui& ui) {
  std::string xylibFailure;
  try {
    return readWithXylib("bruker_raw", request, ui);
  } catch (const FormatFailure& failure) {
    if (!request.bytes.starts_with("RAW4.00")) throw;
    xylibFailure = failure.what();
    ui.report(xylibFailure + "; trying our own reader.");
  }
  Pattern p;
  long ranges = 1;
  try {
    p = readBrukerRaw4(request.bytes, &ranges);
  } catch (const FormatFailure& failure) {
    // Both messages, so that xylib's is not lost behind ours.
    throw FormatFailure(xylibFailure + "; " + failure.what());
  }
  ui.report(request.path.string() + " open; read as Bruker RAW version 4");
  ui.report("Counts divided by the step time of " + text::plainNumber(p.measurement.stepTime) +
            " s: counts per second.");
  if (ranges > 1) ui.report(rangesLine(ranges));
  ui.report(text::plainNumber(p.nPoints) + " points read..");
  ui.report("Done..." + text::now());
  return p;
}

}  // namespace difral
