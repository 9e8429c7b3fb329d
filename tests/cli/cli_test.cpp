/*
 * Drives runCli as a shell would, with a list of words and two string streams in place of standard
 * output and standard error. The tests check the exit code, the text on each stream and the files
 * left in a temporary folder. Several of them convert a small file and then run info on the
 * result, so a writer and a reader are checked against each other.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_commands.h"
#include "support/temp_dir.h"

namespace difral::cli {
namespace {

// GoogleTest builds a new fixture for each test, so files and streams are not shared between
// tests.
struct Cli : ::testing::Test {
  // Empties both streams first, so the checks after a call see the text of that command alone,
  // even when a test runs several.
  int run(std::vector<std::string> words) {
    out.str("");
    err.str("");
    return runCli(words, out, err);
  }
  testing::TempDir dir;
  std::ostringstream out, err;
};

// A line holds the id, the directions and the caption, parted by tabs. An alias has a line of its
// own that names its target instead of a caption.
TEST_F(Cli, FormatsListsIdsWaysAndCaptions) {
  ASSERT_EQ(run({"formats"}), kOk);
  const std::string list = out.str();
  for (const char* line :
       {"free-xy\tread\tX, Y - free ascii\n", "line-y\tread\tthe first value, as Y\n",
        "dbws\tread,write\tDbws file\n", "udf\tread,write\tPhilips PC-UDF | Philips UDF\n",
        "wppf1\twrite\tWppf/Profit 1\n", "dplot\tread,write\ta DPLOT file\n",
        "xyz\tread,write\tX, Y, Z - ascii\n", "uxd\tread,write\talias of siemens\n",
        "gsas\tread,write\talias of gsas-std\n"})
    EXPECT_NE(list.find(line), std::string::npos) << line;
  // An ampersand marks the access key in a menu caption and has no place in a printed list.
  EXPECT_EQ(list.find('&'), std::string::npos);
}

TEST_F(Cli, AliasesNameTheirFormats) {
  const auto in = dir.write("in.txt", "10 100\n10.02 120.5\n");
  const auto gsa = dir.file("out.gsa").string();
  ASSERT_EQ(run({"convert", "--quiet", "--from", "free-xy", "--to", "gsas", "--start", "10",
                 "--step", "0.02", in.string(), gsa}),
            kOk);
  ASSERT_EQ(run({"info", "--from", "gsas", gsa}), kOk);
  EXPECT_NE(out.str().find("points: 2\n"), std::string::npos);
  const auto uxd = dir.file("out.uxd").string();
  ASSERT_EQ(run({"convert", "--quiet", "--from", "free-xy", "--to", "uxd", "--start", "10",
                 "--step", "0.02", in.string(), uxd}),
            kOk);
  // Written under the alias and read under the format's own id, so the check fails if the two
  // names lead to formats that do not match.
  ASSERT_EQ(run({"info", "--from", "siemens", uxd}), kOk);
  EXPECT_NE(out.str().find("points: 2\n"), std::string::npos);
}

TEST_F(Cli, ConvertsAndReadsBackThroughTheLineReader) {
  const auto in = dir.write("in.txt", "10 100\n10.02 120.5\n10.04 130\n");
  const auto mid = dir.file("mid.txt").string();
  ASSERT_EQ(run({"convert", "--from", "free-xy", "--to", "xy", in.string(), mid}), kOk);
  EXPECT_NE(err.str().find("X, Y ascii file written; one record per line..."), std::string::npos);
  // One line is skipped and three points still come back, so the written file has one line ahead
  // of its three records.
  ASSERT_EQ(run({"info", "--from", "line-xy", "--ignore", "1", mid}), kOk);
  // Without --start and --step the range comes from the x values: 10 to 10.04 over three points is
  // two steps of 0.02. The whole text is compared, so the order of the keys and the keys with
  // empty values are pinned too.
  EXPECT_EQ(out.str(),
            "points: 3\nstart: 10\nstep: 0.02\nend: 10.04\ntitle: \nhave_x: true\n"
            "have_range: false\nhave_data: true\nhave_z: false\nno_number_lines: 0\n"
            "format: line-xy\nsource_format: the first 2 values, as XY\nsample: \nanode: \n"
            "date: \nwavelength: \nstep_time: \n");
}

TEST_F(Cli, InfoFailsWithoutDataAndCountsLinesWithoutANumber) {
  const auto empty = dir.write("empty.txt", "");
  EXPECT_EQ(run({"info", "--from", "free-xy", empty.string()}), kFailed);
  EXPECT_NE(err.str().find("The file holds no data."), std::string::npos);
  // A failed info leaves standard output empty, so a script never takes part of a report for a
  // result.
  EXPECT_EQ(out.str(), "");

  const auto missing = dir.file("missing.txt").string();
  EXPECT_EQ(run({"info", "--quiet", "--from", "free-xy", missing}), kFailed);
  // The whole text is compared: --quiet does not silence errors, and the middle line ends with the
  // system's own wording for a missing file.
  EXPECT_EQ(err.str(), "An error has occured.\ncannot open " + missing +
                           ": No such file or directory\nreading " + missing +
                           " as free-xy failed\n");

  // A header of another format, read as points: each line without a number gives zeros.
  const auto uxd =
      dir.write("a.uxd", "_DRIVE=COUPLED\r\n; Siemens scan\r\n10 100\r\n10.02 120\r\n");
  ASSERT_EQ(run({"info", "--from", "free-xy", uxd.string()}), kOk);
  // The file has four lines and gives four points; the first two hold no number and are the ones
  // counted below.
  EXPECT_NE(out.str().find("points: 4\n"), std::string::npos);
  EXPECT_NE(out.str().find("no_number_lines: 2\n"), std::string::npos);
}

TEST_F(Cli, TheRangeComesFromOptionsOrTheCommandFailsWithThePrompt) {
  const auto in = dir.write("in.txt", "5 6 7\n");
  const auto outFile = dir.file("out.txt").string();
  // The free-y input holds intensities with no positions, so without --start and --step there is
  // nothing to build x from.
  ASSERT_EQ(run({"convert", "--quiet", "--from", "free-y", "--to", "xy", in.string(), outFile}),
            kFailed);
  EXPECT_NE(
      err.str().find(
          "I don't have the x data range. You have to enter the start 2 theta value and step."),
      std::string::npos);
  // The refusal must not leave an empty or half-written output behind.
  EXPECT_FALSE(std::filesystem::exists(outFile));
  ASSERT_EQ(run({"convert", "--quiet", "--from", "free-y", "--to", "xy", "--start", "20", "--step",
                 "0.05", in.string(), outFile}),
            kOk);
  // The third value, 7, sits at 20 + 2 * 0.05 = 20.100.
  EXPECT_NE(dir.read("out.txt").find("       20.100,           7.000\r\n"), std::string::npos);
}

TEST_F(Cli, HelpAndVersionGoToStandardOutput) {
  for (const char* word : {"--help", "-h"}) {
    ASSERT_EQ(run({word}), kOk) << word;
    // With 0 as its second argument rfind looks at position 0 alone, so a result of 0 means that
    // the output begins with this text.
    EXPECT_EQ(out.str().rfind("usage:\n  difral2-cli formats\n", 0), 0u);
    EXPECT_NE(out.str().find("  difral2-cli info [--from ID|auto]"), std::string::npos);
    EXPECT_EQ(err.str(), "");
  }
  ASSERT_EQ(run({"info", "--help"}), kOk);
  EXPECT_EQ(out.str().rfind("usage: difral2-cli info [--from ID|auto]", 0), 0u);
  ASSERT_EQ(run({"convert", "-h"}), kOk);
  EXPECT_EQ(out.str().rfind("usage: difral2-cli convert [--from ID|auto] --to ID", 0), 0u);
  ASSERT_EQ(run({"--version"}), kOk);
  EXPECT_EQ(out.str(), "difral2-cli 2.0\n");
  EXPECT_EQ(err.str(), "");
}

// kFailed stands for a well-formed command whose work did not succeed, kUsage for words that make
// no valid command: an unknown format id, a missing --to, an unknown option, an unknown command or
// no command at all.
TEST_F(Cli, FailuresAndUsageErrorsHaveTheirExitCodes) {
  const auto bad = dir.write("bad.txt", "1 2 3\n");
  EXPECT_EQ(run({"convert", "--quiet", "--from", "free-xy", "--to", "xy", bad.string(),
                 dir.file("o.txt").string()}),
            kFailed);
  EXPECT_NE(err.str().find("An error has occured."), std::string::npos);
  EXPECT_EQ(run({"convert", "--from", "nonsense", "--to", "xy", bad.string(), "o"}), kUsage);
  EXPECT_EQ(run({"convert", "--from", "free-xy", bad.string(), "o"}), kUsage);
  EXPECT_EQ(run({"info", "--colour", bad.string()}), kUsage);
  EXPECT_EQ(run({"frobnicate"}), kUsage);
  EXPECT_EQ(run({}), kUsage);
}

}  // namespace
// Leaving --from out and giving auto must act alike, so the same conversion runs once each way.
// Both runs write to one path, which also shows that a single-file convert replaces an existing
// output without --force.
TEST_F(Cli, WithoutFromOrWithAutoTheContentPicksTheFormat) {
  const auto udf = dir.write("scan.dat",
                             "SampleIdent,Quartz,/\r\nDataAngleRange,  10.0000,  10.0400,/\r\n"
                             "ScanStepSize,   0.020,/\r\nRawScan\r\n  152,  149,  160/\r\n");
  for (const std::vector<std::string>& from : {std::vector<std::string>{},
                                               std::vector<std::string>{"--from", "auto"}}) {
    std::vector<std::string> words = {"convert", "--to", "xy"};
    words.insert(words.end(), from.begin(), from.end());
    words.push_back(udf.string());
    words.push_back(dir.file("out.xy").string());
    ASSERT_EQ(run(words), kOk) << err.str();
    // The detected format is reported on standard error, which keeps it apart from the results.
    EXPECT_NE(err.str().find(udf.string() + ": read as Philips UDF\n"), std::string::npos);
  }
  ASSERT_EQ(run({"info", udf.string()}), kOk);
  EXPECT_NE(out.str().find("format: udf\nsource_format: Philips UDF\nsample: Quartz\n"),
            std::string::npos)
      << out.str();

  // When the content fits no format clearly, the command fails and names the candidates instead of
  // picking one.
  const auto unknown = dir.write("notes.dat", "some words\nmore words\n");
  EXPECT_EQ(run({"info", unknown.string()}), kFailed);
  EXPECT_NE(err.str().find("The format of notes.dat cannot be told apart: it may be "),
            std::string::npos);
}

}  // namespace difral::cli
