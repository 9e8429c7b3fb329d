// Headers that declare far more points than their file holds: each read fails with its format's
// message, and no allocation is made for points the file cannot hold.
#include <gtest/gtest.h>

#include <cstring>

#include "format_io.h"
#include "support/allocation_probe.h"

namespace difral {
namespace {

using testing::FormatIo;
using testing::readerOf;

void putLittleEndianDouble(std::string& bytes, std::size_t at, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  for (int i = 0; i < 8; ++i) bytes[at - 1 + i] = static_cast<char>(bits >> (8 * i));
}

// 250 bytes of RD header declaring 900,000,001 points.
std::string hugeRd() {
  std::string bytes(250, '\0');
  bytes[0] = 'V';
  bytes[1] = '3';
  putLittleEndianDouble(bytes, 215, 0.00001);
  putLittleEndianDouble(bytes, 223, 0);
  putLittleEndianDouble(bytes, 231, 9000);
  return bytes;
}

// A 1 KB MXP18 header declaring 900,000,001 points and one record.
std::string hugeMxp18() {
  std::string bytes(1024 + 8, '\0');
  const std::string_view header = "START= 0 STOPA= 900000000 STEPW= 1";
  std::copy(header.begin(), header.end(), bytes.begin());
  return bytes;
}

struct HugeCase {
  const char* name;
  const ReaderInfo* reader;
  std::string bytes;
};

using DeclaredCounts = FormatIo;

TEST_F(DeclaredCounts, ACountTheFileCannotHoldFailsBeforeAnythingIsAllocatedForIt) {
  const std::vector<HugeCase> cases = {
      {"RD", &readerOf("rd"), hugeRd()},
      {"MXP18", &readerOf("mxp18"), hugeMxp18()},
      {"CPI", &readerOf("cpi"), "t\r\n0\r\n900000\r\n0.001\r\nSCANDATA\r\n1\r\n2\r\n"},
      {"Scintag", &readerOf("scintag"),
       "t\r\n 0 1 0.1 0 0 1.54\r\n 300000000 0 0\r\na\r\nb\r\nc\r\nd\r\n 1 2 3\r\n"},
  };
  for (const auto& c : cases) {
    session.pattern = ramp(2, 1, 1, [](long) { return 7.0; });
    ui.clearReport();
    testing::resetLargestAllocation();
    open(*c.reader, c.bytes);
    EXPECT_LT(testing::largestAllocation(), std::size_t{1} << 20) << c.name;
    EXPECT_EQ(ui.lines().back(), c.reader->failure) << c.name;
    EXPECT_EQ(session.pattern.nPoints, 2) << c.name;
  }
}

}  // namespace
}  // namespace difral
