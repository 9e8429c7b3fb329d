// Every real file that xylib reads (its reading NAME.xylib.xy beside it) reads with detection
// to the same points, as the right format; our readers go first, xylib takes what ours refuse.
#include "pattern/xylib_formats.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <thread>
#include <vector>

#include "pattern/detect.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "xylib_reference.h"

namespace difral {
namespace {

struct RealFile {
  const char* path;               // under formats/
  const char* id;                 // the format detection chooses
  const char* refusal = nullptr;  // the message of our reader when it refuses the file
  bool roundedCounts = false;     // xylib rounds the counts down to whole numbers
};

const RealFile kRealFiles[] = {
    {"bruker_raw/Cu3Au-1_v3.raw", "bruker-raw"},
    {"bruker_raw/PD-01-02_v3.raw", "bruker-raw"},
    {"bruker_raw/QTZQUIN_v2.RAW", "bruker-raw"},
    {"bruker_raw/format1_v3.raw", "bruker-raw"},
    {"bruker_raw/sdpd_sample2_v1.raw", "bruker-raw"},
    {"philips_rd/CPD-1A.RD", "rd", nullptr, true},
    {"philips_rd/MANNITOL.RD", "rd", nullptr, true},
    {"philips_rd/sdpd_sample2.rd", "rd", nullptr, true},
    {"philips_udf/01R1_73.UDF", "udf"},
    {"philips_udf/CHKMAG_1.UDF", "udf"},
    {"philips_udf/ZEOLITE.UDF", "udf"},
    {"philips_udf/sdpd_sample2.udf", "udf"},
    {"riet7/D1A5.dat", "riet7", "Division by zero"},
    {"riet7/PSI_DMC.dat", "riet7", "The range runs backwards"},
    {"uxd/BT86_.UXD", "siemens"},
    {"uxd/CDLY14F34.UXD", "siemens"},
    {"uxd/Diffrac-ATuxd.UXD", "siemens"},
    {"uxd/PD-01-02.UXD", "siemens"},
    {"uxd/sdpd_sample2.uxd", "siemens"},
    {"uxd/synchro.uxd", "siemens"},
    {"xrdml/Panalytical.XRDML", "xrdml"},
    {"xrdml/empyrean.xrdml", "xrdml"},
};

// xylib's reading of the first range: its text up to a second "### block" line.
testing::XyPoints firstBlock(const std::filesystem::path& reading, const testing::TempDir& dir) {
  std::ifstream in(reading, std::ios::binary);
  std::string text, line;
  int blocks = 0;
  while (std::getline(in, line) && !(line.starts_with("### block") && ++blocks > 1))
    text += line + "\n";
  return testing::readXylibText(dir.write("first.xy", text));
}

TEST(XylibFormats, RealFilesReadAsXylibDoesWithTheRightFormat) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "../shared/realdata is absent";
  for (const RealFile& file : kRealFiles) {
    SCOPED_TRACE(file.path);
    const auto path = folder / "formats" / file.path;
    testing::TempDir dir;
    const auto reference = firstBlock(path.string() + ".xylib.xy", dir);
    ASSERT_FALSE(reference.empty());
    // Our refusal goes to the report: no message box shows when xylib reads the file.
    testing::ScriptedUi ui;
    Session session;
    const FormatInfo* chosen = nullptr;
    const auto pattern = readDetectedFile(path, session, ui, &chosen);
    ASSERT_TRUE(pattern.has_value()) << ui.reportText();
    EXPECT_EQ(chosen->id, file.id);
    EXPECT_TRUE(ui.messages.empty());
    const std::string report = ui.reportText();
    const auto saysXylib = report.find("Our reader refused the file; it was read by xylib as");
    EXPECT_EQ(saysXylib != std::string::npos, file.refusal != nullptr);
    if (file.refusal) {
      EXPECT_LT(report.find(file.refusal), saysXylib) << report;
    }
    ASSERT_EQ(pattern->nPoints, static_cast<long>(reference.size()));
    for (long i = 1; i <= pattern->nPoints; ++i) {
      const auto& [x, y] = reference[static_cast<std::size_t>(i - 1)];
      // xylib prints six decimals.
      const double ourX =
          pattern->haveX ? pattern->xData[i] : pattern->xStart + (i - 1) * pattern->xStep;
      ASSERT_NEAR(ourX, x, 5.1e-7 + 1e-12 * std::abs(x)) << "point " << i;
      const double ourY = file.roundedCounts ? std::floor(pattern->yData[i]) : pattern->yData[i];
      ASSERT_NEAR(ourY, y, 5.1e-7 + 1e-12 * std::abs(y)) << "point " << i;
    }
  }
}

TEST(XylibFormats, XylibMessageIsTheFailureAndNothingIsRead) {
  testing::TempDir dir;
  const auto path = dir.write("broken.xrdml", "<?xml version=\"1.0\"?>\n<xrdMeasurements>\n");
  testing::ScriptedUi ui;
  Session session;
  const auto pattern = readFormatFile(*findFormat("xrdml"), path, session, ui);
  EXPECT_FALSE(pattern.has_value());
  EXPECT_NE(ui.reportText().find("xylib could not read the file: "), std::string::npos)
      << ui.reportText();
}

// xylib's Canberra CNF loader ends the program on these few bytes; no row hands them to it, and
// detection refuses the file with a message.
TEST(XylibFormats, TheCanberraCnfLoaderThatCrashesIsNeverReached) {
  EXPECT_EQ(findFormat("canberra-cnf"), nullptr);
  testing::TempDir dir;
  std::string bytes = "\xcb\xff\xff\xff\xff";
  bytes.append(2048, '\0');
  const auto path = dir.write("spectrum.cnf", bytes);
  testing::ScriptedUi ui;
  Session session;
  EXPECT_FALSE(readDetectedFile(path, session, ui).has_value());
  EXPECT_FALSE(ui.reportText().empty());
}

// The batch conversion reads files on every core: loads through xylib at once must each give
// the file's points.
TEST(XylibFormats, ReadsAtOnceOnSeveralThreadsAllSucceed) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "../shared/realdata is absent";
  const auto path = folder / "formats" / "bruker_raw" / "format1_v3.raw";
  const std::string bytes = readWholeFile(path);
  std::atomic<int> failures = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 40; ++i) {
        testing::ScriptedUi ui;
        ReadRequest request;
        request.path = path;
        request.bytes = bytes;
        try {
          if (readWithXylib("bruker_raw", request, ui).nPoints != 101) ++failures;
        } catch (const std::exception&) {
          ++failures;
        }
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
}

TEST(XylibFormats, EveryXylibFormatWeDoNotReadHasARowWithoutAMenuItem) {
  for (const char* id : {"xrdml", "bruker-raw", "rigaku-dat", "pdcif", "csv", "vamas"}) {
    const FormatInfo* f = findFormat(id);
    ASSERT_NE(f, nullptr) << id;
    EXPECT_NE(f->reader, nullptr);
    EXPECT_EQ(f->openGroup, OpenGroup::Other);
  }
  // Ours read these; xylib is only their fallback.
  for (const char* id : {"udf", "siemens", "riet7", "cpi", "rd", "dbws"}) {
    EXPECT_NE(findFormat(id)->openGroup, OpenGroup::Other) << id;
    EXPECT_FALSE(xylibFallback(id).empty()) << id;
  }
  EXPECT_EQ(findFormat("philips-udf"), nullptr);
}

TEST(XylibFormats, AFileOfSeveralRangesSaysItsFirstWasRead) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "../shared/realdata is absent";
  testing::ScriptedUi ui;
  Session session;
  const auto p = readFormatFile(*findFormat("bruker-raw"),
                                folder / "formats/bruker_raw/format1_v3.raw", session, ui);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->nPoints, 101);
  EXPECT_NE(ui.reportText().find("The file holds 3 ranges; the first one was read.\r\n"),
            std::string::npos)
      << ui.reportText();
}

TEST(XylibFormats, MeasurementComesFromXylibMetadata) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "../shared/realdata is absent";
  testing::ScriptedUi ui;
  Session session;
  const auto p = readFormatFile(*findFormat("bruker-raw"),
                                folder / "formats/bruker_raw/Cu3Au-1_v3.raw", session, ui);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->measurement.sourceFormat, "Siemens/Bruker RAW");
  EXPECT_EQ(p->measurement.sample, "Cu3Au-1");
  EXPECT_EQ(p->measurement.anode, "Cu");
  EXPECT_EQ(p->measurement.date, "06/05/08 11:45:35");
  EXPECT_DOUBLE_EQ(p->measurement.wavelength, 1.5406);
  EXPECT_DOUBLE_EQ(p->measurement.stepTime, 0.5);
}

}  // namespace
}  // namespace difral
