// The real files xylib reads, converted in one difral2-cli command with --from auto: each is
// detected as its format and written (as XYE, every digit) with xylib's points.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/cli_commands.h"
#include "pattern/batch_convert.h"
#include "pattern/xylib_reference.h"
#include "support/temp_dir.h"

namespace difral::cli {
namespace {

// The points of the first block of an x-y text ("#" lines are comments; a second "### block"
// line ends the first block).
testing::XyPoints firstBlock(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  testing::XyPoints points;
  std::string line;
  int blocks = 0;
  while (std::getline(in, line)) {
    if (line.starts_with("### block") && ++blocks > 1) break;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    double x = 0, y = 0;
    if (fields >> x >> y) points.emplace_back(x, y);
  }
  return points;
}

TEST(RealDataConvert, EveryFileXylibReadsConvertsToItsPointsAsItsFormat) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "../shared/realdata is absent";
  // The formats detection chooses; RD counts are rounded down by xylib, and the alternating
  // intensity/ESD lines of the DBWS file are read wrongly by xylib, so Quinoli.dat is left out.
  const std::map<std::string, std::string> idByFolder = {
      {"bruker_raw", "bruker-raw"},
      {"philips_rd", "rd"},
      {"philips_udf", "udf"},
      {"riet7", "riet7"},
      {"uxd", "siemens"},
      {"xrdml", "xrdml"},
      // Plain columns: free-xy, or free-xyz for the file of three.
      {"xy", "free-xy"}};
  std::vector<std::string> words = {"convert", "--quiet", "--from",   "auto",
                                    "--to",    "xye",     "--out-dir"};
  testing::TempDir out;
  words.push_back(out.path().string());
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "formats")) {
    const std::string name = entry.path().string();
    if (!name.ends_with(".xylib.xy") || name.find("/dbws/") != std::string::npos) continue;
    inputs.push_back(name.substr(0, name.size() - std::string(".xylib.xy").size()));
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_GT(inputs.size(), 15u);
  for (const auto& input : inputs) words.push_back(input.string());
  std::ostringstream stdOut, stdErr;
  ASSERT_EQ(runCli(words, stdOut, stdErr), kOk) << stdOut.str() << stdErr.str();

  std::istringstream lines(stdOut.str());
  // Files of one stem (sdpd_sample2.udf, .uxd, .rd) are numbered in the order given.
  const auto outputs = batchOutputs(inputs, out.path(), "xye");
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    const auto& input = inputs[k];
    SCOPED_TRACE(input.string());
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    const std::string id = idByFolder.at(input.parent_path().filename().string());
    EXPECT_TRUE(line.starts_with(input.string() + "\t" + id)) << line;
    EXPECT_TRUE(line.ends_with("\tok")) << line;
    const auto reference = firstBlock(input.string() + ".xylib.xy");
    const auto ours = firstBlock(outputs[k]);
    ASSERT_EQ(ours.size(), reference.size());
    const bool roundedCounts = id == "rd";
    for (std::size_t i = 0; i < ours.size(); ++i) {
      // xylib prints six decimals.
      ASSERT_NEAR(ours[i].first, reference[i].first, 5.1e-7) << "point " << i + 1;
      const double y = ours[i].second, theirs = reference[i].second;
      if (roundedCounts) {
        // xylib's whole count lies at most one below ours (1681 may come out as 1680).
        ASSERT_TRUE(y >= theirs && y < theirs + 1.0001) << "point " << i + 1 << ": " << y;
      } else {
        ASSERT_NEAR(y, theirs, 5.1e-7 + 1e-12 * std::abs(y)) << "point " << i + 1;
      }
    }
  }
}

// The instrument software's own text export of a RAW file: a quoted comment line, then the
// points. Detection gives it to the text columns reader, which skips that line.
TEST(RealDataConvert, InfoReadsAnExportWithAHeaderLineByItsContent) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "../shared/realdata is absent";
  const auto file = folder / "formats/bruker_raw/Si_Cu_sputter_exported_v4.EVA-export.xy";
  std::ostringstream stdOut, stdErr;
  ASSERT_EQ(runCli({"info", file.string()}, stdOut, stdErr), kOk) << stdErr.str();
  EXPECT_NE(stdErr.str().find(file.string() + ": read as Text columns\n"), std::string::npos)
      << stdErr.str();
  EXPECT_NE(stdOut.str().find("points: 17851\n"), std::string::npos) << stdOut.str();
  EXPECT_NE(stdOut.str().find("start: 7.31500005722046\n"), std::string::npos) << stdOut.str();
  EXPECT_NE(stdOut.str().find("format: text\n"), std::string::npos) << stdOut.str();
}

}  // namespace
}  // namespace difral::cli
