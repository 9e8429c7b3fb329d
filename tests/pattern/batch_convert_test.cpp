/*
 * Runs batch conversion on small UDF files in a temporary folder and checks the planned output
 * names, the result items, the report lines and the files written. A request lists the inputs, the
 * target format and the output folder; the result holds one item per input in the same order.
 * Unusable files and existing outputs are recorded in their items while the batch goes on, whereas
 * an unusable format id throws. The progress callback also decides, by its return value, whether
 * the batch continues.
 */
#include "pattern/batch_convert.h"

#include <gtest/gtest.h>

#include "pattern/format.h"
#include "support/temp_dir.h"
#include "text/numbers.h"

namespace difral {
namespace {

// A UDF file of three points whose counts tell which file it is.
std::string udf(int k) {
  // The first count is k and the others are fixed, so an output can be matched to its input. The
  // angles 10.00 to 10.04 in steps of 0.02 make the three points.
  const std::string n = text::plainNumber(static_cast<long>(k));
  return "SampleIdent,S" + n +
         ",/\r\nDataAngleRange,  10.0000,  10.0400,/\r\n"
         "ScanStepSize,   0.020,/\r\nRawScan\r\n  " +
         n + ",  1,  2/\r\n";
}

TEST(BatchConvert, OutputsTakeTheStemAndNumberRepeatedStems) {
  // Folder and extension play no part in the name, so three inputs share the stem scan. The first
  // keeps it and the later ones get -2 and -3; without the numbers they would overwrite each
  // other.
  const auto outputs =
      batchOutputs({"a/scan.raw", "b/scan.udf", "c/other.x", "d/scan"}, "out", "xy");
  const std::vector<std::filesystem::path> expected = {"out/scan.xy", "out/scan-2.xy",
                                                       "out/other.xy", "out/scan-3.xy"};
  EXPECT_EQ(outputs, expected);
}

TEST(BatchConvert, AThousandFilesAndABrokenOneConvertInOrderAndTheBrokenOneIsReported) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.file("in"));
  std::filesystem::create_directory(dir.file("out"));
  BatchRequest request;
  for (int k = 0; k < 1000; ++k) {
    request.inputs.push_back(dir.write("in/f" + std::to_string(k) + ".udf", udf(k)));
    // The broken file lands in the middle, at index 501, so files before and after it show that
    // the batch survives it. Its text ends after the first header entry, without angles or counts.
    if (k == 500) request.inputs.push_back(dir.write("in/broken.udf", "SampleIdent,X,/\r\n"));
  }
  request.toId = "xy";
  request.outDir = dir.file("out");
  std::size_t lastDone = 0;
  const BatchResult result = convertBatch(request, [&](std::size_t done, std::size_t total) {
    EXPECT_EQ(total, 1001u);
    // Progress may repeat a value but must not go back, and it has to reach the total even though
    // one file fails.
    EXPECT_GE(done, lastDone);
    lastDone = done;
    return true;
  });
  EXPECT_EQ(lastDone, 1001u);
  EXPECT_EQ(batchSummary(result), "1000 converted, 0 skipped, 1 failed");
  ASSERT_EQ(result.items.size(), 1001u);
  for (std::size_t i = 0; i < result.items.size(); ++i) {
    const BatchItem& item = result.items[i];
    EXPECT_EQ(item.input, request.inputs[i]);
    if (item.input.filename() == "broken.udf") {
      EXPECT_EQ(item.outcome, BatchOutcome::Failed);
      // The format was recognised, but there is no point count, so a dash takes its place. Only
      // the start is compared, which leaves the wording of the reason free.
      EXPECT_TRUE(batchLine(item).starts_with(item.input.string() + "\tudf\t-\tfailed: "))
          << batchLine(item);
      // A failed conversion must not leave a partial output behind.
      EXPECT_FALSE(std::filesystem::exists(item.output));
      continue;
    }
    ASSERT_EQ(item.outcome, BatchOutcome::Converted) << batchLine(item);
    EXPECT_EQ(batchLine(item), item.input.string() + "\tudf\t3\tok");
    // Each output holds its own file's points.
    const std::string k = item.input.stem().string().substr(1);
    // Reading the file back guards against results being mixed up between inputs: f12.xy must
    // contain 12.000.
    const std::string written = dir.read("out/f" + k + ".xy");
    EXPECT_NE(written.find("       10.000,"), std::string::npos);
    EXPECT_NE(written.find("       10.040,"), std::string::npos);
    EXPECT_NE(written.find(text::plainNumber(std::stol(k)) + ".000"), std::string::npos) << written;
  }
}

TEST(BatchConvert, ExistingOutputsAreSkippedUnlessForced) {
  testing::TempDir dir;
  BatchRequest request;
  request.inputs = {dir.write("a.udf", udf(7)), dir.write("b.udf", udf(8))};
  request.toId = "xy";
  request.outDir = dir.path();
  // This is the name that a.udf converts to, while the name for b.udf is still free.
  dir.write("a.xy", "keep me");
  BatchResult result = convertBatch(request);
  EXPECT_EQ(batchSummary(result), "1 converted, 1 skipped, 0 failed");
  // Format and point count are both dashes for a skipped file.
  EXPECT_EQ(batchLine(result.items[0]), dir.file("a.udf").string() + "\t-\t-\tskipped: exists");
  EXPECT_EQ(dir.read("a.xy"), "keep me");
  // The same request now overwrites both outputs, including b.xy from the first run.
  request.force = true;
  result = convertBatch(request);
  EXPECT_EQ(batchSummary(result), "2 converted, 0 skipped, 0 failed");
  EXPECT_NE(dir.read("a.xy"), "keep me");
}

TEST(BatchConvert, CancelLeavesTheInputsNotStarted) {
  testing::TempDir dir;
  BatchRequest request;
  for (int k = 0; k < 200; ++k)
    request.inputs.push_back(dir.write("f" + std::to_string(k) + ".udf", udf(k)));
  request.toId = "xy";
  request.outDir = dir.path();
  // One thread keeps the number of files already under way small when the callback asks to stop.
  // Some may still finish, so the test demands fewer than 200 conversions and looks at the last
  // input only.
  request.threads = 1;
  const BatchResult result = convertBatch(request, [](std::size_t, std::size_t) { return false; });
  EXPECT_TRUE(result.cancelled);
  EXPECT_LT(result.converted, 200);
  EXPECT_EQ(result.items.back().outcome, BatchOutcome::Cancelled);
  EXPECT_EQ(batchLine(result.items.back()),
            result.items.back().input.string() + "\t-\t-\tskipped: cancelled");
}

TEST(BatchConvert, UnknownIdsAreRefused) {
  const auto request = [](std::string fromId, std::string toId) {
    // The input a is never created. A missing file alone would give a failed item, so the
    // exception has to come from the ids.
    return BatchRequest{.inputs = {"a"},
                        .fromId = std::move(fromId),
                        .toId = std::move(toId),
                        .outDir = {},
                        .force = false,
                        .range = std::nullopt,
                        .ignoreLines = 0,
                        .noHeader = false,
                        .threads = 0};
  };
  EXPECT_THROW(convertBatch(request("", "nonsense")), std::invalid_argument);
  EXPECT_THROW(convertBatch(request("wppf1", "xy")), std::invalid_argument);
}

}  // namespace
}  // namespace difral
