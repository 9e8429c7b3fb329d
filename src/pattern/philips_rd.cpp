// Philips APD binary RD (version "V3") and SD ("V5") patterns, read only:
//     bytes 1-2      "V3" or "V5"
//     bytes 215-238  step, first and last 2theta, little-endian doubles
//     from byte 251 (RD) or 811 (SD)  one little-endian 16-bit word per point, both ends
//                    included; the intensity is word^2 / 100 (the counts are stored as roots)
#include <cmath>

#include "pattern/binary_bytes.h"
#include "pattern/format.h"
#include "text/clock.h"
#include "text/numbers.h"

namespace difral {

namespace {

using text::plainNumber;

Pattern readPhilipsRd(const ReadRequest& rq, Ui& ui) {
  ui.report(rq.path.string() + " open; this file is supposed to be a Philips RD or SD binary file");
  ui.report("Warning: only the data will be read (kV, mA, settings, ..ignored).");
  const std::string_view bytes = rq.bytes;
  needBytes(bytes, 1, 2);
  const char v0 = static_cast<char>(byteAt(bytes, 1)), v1 = static_cast<char>(byteAt(bytes, 2));
  const bool versionV = v0 == 'V' || v0 == 'v';
  const bool isSd = versionV && v1 == '5';
  const std::string type = versionV && v1 == '3' ? "RD file" : isSd ? "SD file" : "unknown ";

  Pattern p;
  p.xStep = text::roundTo15(littleEndianDouble(bytes, 215));
  p.xStart = text::roundTo15(littleEndianDouble(bytes, 223));
  p.xEnd = text::roundTo15(littleEndianDouble(bytes, 231));
  if (p.xStep == 0) throw FormatFailure("An error has occured: Division by zero");
  // Both ends are measured points.
  const double count = std::round((p.xEnd - p.xStart) / p.xStep) + 1;
  if (!std::isfinite(count) || count < 1 || count > 1e9)
    throw FormatFailure("An error has occured: Overflow");
  const long n = static_cast<long>(count);
  ui.report("File type: " + type);

  // The file must hold the declared points before they are allocated.
  const std::size_t first = isSd ? 811 : 251;
  needBytes(bytes, first, static_cast<std::size_t>(2 * n));
  p.allocate(n, false, true, false);
  for (long k = 1; k <= n; ++k) {
    const double v = littleEndianInt16(bytes, first + static_cast<std::size_t>(2 * (k - 1)));
    p.yData[k] = 0.01 * v * v;
  }
  ui.report(plainNumber(n) + " points read..");
  ui.report("Done..." + text::now());
  p.haveRange = p.haveData = true;
  return p;
}

// "V3" (RD) or "V5" (SD) and a header long enough to hold the range.
bool looksLikePhilipsRd(std::string_view head) {
  constexpr std::size_t kHeaderBytes = 250;
  return head.size() >= kHeaderBytes && (head[0] == 'V' || head[0] == 'v') &&
         (head[1] == '3' || head[1] == '5');
}

const ReaderInfo kPhilipsRdReader{
    {kSeparator, "binary file, RD/SD Philips APD ", "please be patient; it may take some time..."},
    readPhilipsRd,
    "An error has occured: Input past end of file",
    true};

}  // namespace

extern constinit const FormatInfo kPhilipsRdFormat{.id = "rd",
                                                   .openCaption = "Philips RD/SD, binary",
                                                   .reader = &kPhilipsRdReader,
                                                   .looksLike = looksLikePhilipsRd,
                                                   .openGroup = OpenGroup::Binary};

}  // namespace difral
