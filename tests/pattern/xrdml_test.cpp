/*
 * Checks the XRDML reader at two levels. Small documents built in memory go straight to readXrdml,
 * which returns a pattern or throws FormatFailure. A real file goes through readXrdmlFile, which
 * reports that it turns to our own reader, and the result is compared with an export of the same
 * measurement.
 */
#include "pattern/xrdml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "xylib_reference.h"

namespace difral {
namespace {

// Wraps the given positions and values in an otherwise fixed document. The sample name, anode,
// wavelength and counting time in it are the ones the test expects back in measurement.
std::string scan(std::string_view positions, std::string_view values) {
  return "<?xml version=\"1.0\"?>\n<xrdMeasurements>\n<sample><id>S1</id><name>Quartz</name>"
         "</sample>\n<anodeMaterial>Co</anodeMaterial><kAlpha1 unit=\"Angstrom\">1.78901"
         "</kAlpha1>\n<scan><dataPoints>\n<positions axis=\"2Theta\" unit=\"deg\">" +
         std::string(positions) +
         "</positions>\n<commonCountingTime unit=\"seconds\">2.5</commonCountingTime>\n" +
         std::string(values) + "\n</dataPoints></scan></xrdMeasurements>\n";
}

TEST(Xrdml, ReadsCountsOrIntensitiesOverARangeOrAList) {
  const Pattern range =
      readXrdml(scan("<startPosition>10</startPosition><endPosition>10.04</endPosition>",
                     "<counts unit=\"counts\">5 6 7</counts>"));
  ASSERT_EQ(range.nPoints, 3);
  // The document gives no step: it follows from the ends and the number of counts, (10.04 - 10) /
  // (3 - 1) = 0.02.
  EXPECT_DOUBLE_EQ(range.xData[2], 10.02);
  EXPECT_DOUBLE_EQ(range.xData[3], 10.04);
  EXPECT_DOUBLE_EQ(range.yData[3], 7);
  EXPECT_EQ(range.measurement.sample, "Quartz");
  EXPECT_EQ(range.measurement.anode, "Co");
  EXPECT_DOUBLE_EQ(range.measurement.wavelength, 1.78901);
  EXPECT_DOUBLE_EQ(range.measurement.stepTime, 2.5);

  // The spacing is uneven, 0.5 then 0.75, so the listed positions must be kept as they are and not
  // replaced by an even range.
  const Pattern list = readXrdml(scan("<listPositions>10 10.5 11.25</listPositions>",
                                      "<intensities unit=\"counts\">1 2 3</intensities>"));
  ASSERT_EQ(list.nPoints, 3);
  EXPECT_DOUBLE_EQ(list.xData[3], 11.25);
  EXPECT_DOUBLE_EQ(list.yData[1], 1);

  // In order: another root element, a start without an end, two positions for three counts, no
  // counts at all, and a count that isn't a number.
  for (const std::string& broken :
       {std::string("<html/>"), scan("<startPosition>10</startPosition>", "<counts>1 2</counts>"),
        scan("<listPositions>1 2</listPositions>", "<counts>1 2 3</counts>"),
        scan("<startPosition>10</startPosition><endPosition>11</endPosition>", "<counts></counts>"),
        scan("<startPosition>10</startPosition><endPosition>11</endPosition>",
             "<counts>1 x 3</counts>")})
    EXPECT_THROW(readXrdml(broken), FormatFailure) << broken;
}

TEST(Xrdml, ACountsFileXylibRefusesMatchesItsCompanionExport) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "../shared/realdata is absent";
  const auto dir = folder / "formats" / "xrdml";
  std::ifstream in(dir / "LA_P37cd_DUT52Zr-Thermo-XRD_25C.xrdml", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string file = bytes.str();
  testing::ScriptedUi ui;
  const Pattern p = readXrdmlFile({"LA_P37cd.xrdml", file}, ui);
  // Shows that the points below come from our reader, after the report has said so.
  EXPECT_NE(ui.reportText().find("trying our own reader."), std::string::npos);
  const auto reference =
      testing::readXylibText(dir / "LA_P37cd_DUT52Zr-Thermo-XRD_25C.companion.xy");
  ASSERT_EQ(p.nPoints, static_cast<long>(reference.size()));
  for (long i = 1; i <= p.nPoints; ++i) {
    // The pattern counts its points from 1, the reference from 0.
    const auto& [x, y] = reference[static_cast<std::size_t>(i - 1)];
    // Half of the ninth decimal is 5e-10; the small excess leaves room for floating-point error.
    ASSERT_NEAR(p.xData[i], x, 5.1e-10) << "point " << i;  // nine decimals
    ASSERT_EQ(p.yData[i], y) << "point " << i;
  }
}

}  // namespace
}  // namespace difral
