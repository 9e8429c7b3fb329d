/*
 * Covers both directions of the exchange with the reflection generator: the listing it writes is
 * parsed into reflections, and a request is turned into its five input lines. The parser checks
 * the announced count against the lines that follow and returns nothing when they disagree. Both
 * formats are strict about columns and spacing, so the texts are compared exactly.
 */
#include "cell/generator_exchange.h"

#include <gtest/gtest.h>

namespace difral::cell {
namespace {

// A listing as the generator writes it: five header lines, the count, the column header with its
// 0xB0 byte, the reflection lines.
std::string listing(const std::vector<std::string>& reflections, std::string count = "") {
  std::string out =
      " title : x\r\n  WAVELENGTH 1.54056\r\n  SPACE GROUP : F D -3 M\r\n"
      " A=  5.4309      B=  5.4309      C=  5.4309\r\n"
      " ALPHA= 90.000   BETA= 90.000    GAMMA= 90.000\r\n";
  // A count passed in may disagree with the lines, which is how the faulty listings below are
  // made.
  if (count.empty()) count = std::to_string(reflections.size());
  // The count is right-aligned in five columns. It must not be longer than that, or the unsigned
  // subtraction wraps round.
  out += " TOTAL NUMBER OF HKL : " + std::string(5 - count.size(), ' ') + count + "\r\n";
  out += "    H   K   L  MULT   d(A)    2-theta(\xB0)\r\n";
  for (const auto& r : reflections) out += r + "\r\n";
  return out;
}

TEST(GeneratorListing, ReadsTheReflectionsByColumn) {
  const auto parsed = parseGeneratorListing(
      listing({"    1   1   1   8    3.1355    28.443", "   -2   0  10  12    1.9201    47.303"}));
  ASSERT_TRUE(parsed);
  EXPECT_FALSE(parsed->overflow);
  ASSERT_EQ(parsed->reflections.size(), 2u);
  EXPECT_EQ(parsed->reflections[1].h, -2);
  EXPECT_EQ(parsed->reflections[1].l, 10);
  EXPECT_FLOAT_EQ(parsed->reflections[0].d, 3.1355f);

  // A count of 0 still parses, but is reported as an overflow and not as an empty result.
  const auto overflow = parseGeneratorListing(listing({}, "0"));
  ASSERT_TRUE(overflow);
  EXPECT_TRUE(overflow->overflow);

  const std::string header = listing({}).substr(0, listing({}).find(" TOTAL"));
  EXPECT_FALSE(parseGeneratorListing(header)) << "five header lines only";
  // The count promises three reflections and only one follows, so the listing is refused as a
  // whole.
  EXPECT_FALSE(parseGeneratorListing(listing({"    1   1   1   8    3.1355    28.443"}, "3")));
  EXPECT_FALSE(parseGeneratorListing(listing({}, "x")));
  EXPECT_FALSE(parseGeneratorListing(""));
}

TEST(GeneratorInput, FiveLinesAsTyped) {
  GeneratorRequest r;
  // The tab and the control character each become a space, which is why the expected title ends in
  // one.
  r.title = "Silicon\tNBS\x01";
  r.wavelength = 0.71073;
  r.cellText = {"5.0", "5.0", "5.0", "90.", "90.", "90."};
  r.twoThetaLimit = 50;
  // The wavelength loses its leading zero and gets a space on both sides, while the cell texts
  // stay as typed, joined by two spaces.
  EXPECT_EQ(generatorInputLines(r, "F D -3 M"),
            (std::array<std::string, 5>{"title : Silicon NBS ", " .71073 ", "F D -3 M",
                                        "5.0  5.0  5.0  90.  90.  90.", "50.0"}));
  r.wavelength = 1.540562;
  r.twoThetaLimit = 57.12345f;
  const auto lines = generatorInputLines(r, "P 1");
  EXPECT_EQ(lines[1], " 1.540562 ");
  // The limit is cut to three decimals, yet 50 keeps one and becomes "50.0".
  EXPECT_EQ(lines[4], "57.123");
}

}  // namespace
}  // namespace difral::cell
