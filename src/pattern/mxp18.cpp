// MXP18 binary patterns (rotating-anode instrument, big-endian workstation), read only:
//     bytes 1-1024   header text; "start", "stopa" and "stepw" each followed, after two
//                    characters, by a whole number of 1/10000 degree ("START= 100000")
//     from byte 1025 one 8-byte record a point: X (1/10000 degree) and Y (counts), each a
//                    signed 32-bit big-endian integer
#include <cmath>

#include "pattern/binary_bytes.h"
#include "pattern/format.h"
#include "pattern/read_helpers.h"
#include "text/ascii_case.h"
#include "text/numbers.h"

namespace difral {

namespace {

using text::plainNumber;

constexpr std::size_t kHeaderBytes = 1024;

// The value after a keyword of the header, in degrees. A keyword that is absent reads the
// number at position 7 of the header, as the instrument software always did.
double headerValue(const std::string& header, const std::string& lowered, std::string_view key) {
  const auto found = lowered.find(key);
  const std::size_t q = found == std::string::npos ? 0 : found + 1;  // 1-based, 0 when absent
  const std::size_t from = q + 7;
  if (from > header.size()) return 0;
  return text::leadingNumber(std::string_view(header).substr(from - 1)) / 10000;
}

Pattern readMxp18(const ReadRequest& rq, Ui& ui) {
  ui.report(rq.path.string() + " open; this file is supposed to be a - MXP unix, binary file");
  ui.report("Read header file for some info...");
  const std::string_view bytes = rq.bytes;
  needBytes(bytes, 1, kHeaderBytes);
  std::string header(bytes.substr(0, kHeaderBytes));
  for (char& c : header)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = ' ';
  const std::string lowered = text::lower(header);

  Pattern p;
  p.xStart = headerValue(header, lowered, "start");
  p.xEnd = headerValue(header, lowered, "stopa");
  p.xStep = headerValue(header, lowered, "stepw");
  ui.report("Please wait, it may be slow...");
  p.haveRange = p.xStart != p.xStep && p.xStep > 0;
  if (p.xStep == 0) throw std::domain_error("zero step");
  // Both ends are measured points; halves round to even.
  const double count = std::nearbyint((p.xEnd - p.xStart) / p.xStep) + 1;
  if (!std::isfinite(count) || count < 1 || count > 1e9) throw std::range_error("bad range");
  const long n = static_cast<long>(count);
  ui.report("Number of points: " + plainNumber(n));
  // The file must hold the declared points before they are allocated.
  needBytes(bytes, kHeaderBytes + 1, static_cast<std::size_t>(8 * n));
  p.allocate(n, true, true, false);
  for (long i = 1; i <= n; ++i) {
    const std::size_t at = kHeaderBytes + 1 + static_cast<std::size_t>(8 * (i - 1));
    p.xData[i] = bigEndianInt32(bytes, at) / 10000.0;
    p.yData[i] = bigEndianInt32(bytes, at + 4);
  }
  p.haveX = p.haveData = true;
  ui.report(doneWithTime());
  return p;
}

// A whole header whose text names the range: "start", "stopa" and "stepw".
bool looksLikeMxp18(std::string_view head) {
  if (head.size() <= kHeaderBytes) return false;
  const std::string lowered = text::lower(head.substr(0, kHeaderBytes));
  for (std::string_view key : {"start", "stopa", "stepw"})
    if (lowered.find(key) == std::string::npos) return false;
  return true;
}

const ReaderInfo kMxp18Reader{
    {kSeparator, "MAC Science - MXP 18, rotating anode instrument - UNIX "},
    readMxp18,
    "An error has occured...",
    false};

}  // namespace

extern constinit const FormatInfo kMxp18Format{.id = "mxp18",
                                               .openCaption = "&MXP18, binary",
                                               .reader = &kMxp18Reader,
                                               .looksLike = looksLikeMxp18,
                                               .openGroup = OpenGroup::Binary};

}  // namespace difral
