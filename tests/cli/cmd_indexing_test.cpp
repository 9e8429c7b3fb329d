/*
 * Runs the commands that write input files for the indexing programs DICVOL, ITO and TREOR90, as
 * well as dicvol-paste and decimate, and compares the files and messages with exact text. The
 * tests for the three programs share one list of 25 peaks made by the fixture and vary the options
 * given with it. The clock is held at a fixed time, because the title line of the DICVOL file
 * carries the date.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_commands.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral::cli {
namespace {

struct CliIndexing : ::testing::Test {
  // The peaks are written downwards from 35.5 to 11.5 under a heading line. The DICVOL test
  // expects 11.5 first and 25 lines sent, so the list must be sorted and the heading left out of
  // the count.
  CliIndexing() {
    text::setNowForTests("2026-12-23 10:00:00");
    std::string peaks = "2theta peaks\n";
    for (int i = 25; i >= 1; --i) peaks += std::to_string(10 + i) + ".5, 0.02\n";
    data = dir.write("peaks.txt", peaks).string();
  }
  // Ends the fixed time, which is set outside the fixture and would otherwise last into later
  // tests of the same program.
  ~CliIndexing() override { text::setNowForTests(std::nullopt); }

  int run(std::vector<std::string> words) {
    out.str("");
    err.str("");
    return runCli(words, out, err);
  }

  testing::TempDir dir;
  std::string data;
  std::ostringstream out, err;
};

TEST_F(CliIndexing, WritesEachProgramsFileFromTheFieldOptions) {
  const std::string dicvol = dir.file("d.inp").string();
  ASSERT_EQ(run({"dicvol", "--data", data, "--datatype", "2theta", "--wavelength", "1.54178",
                 "--error", "each-line", "--test-cubic", "1", "--beta-range", "95,120", dicvol}),
            kOk)
      << err.str();
  // The options can be followed into these lines: --beta-range 95,120 closes the third line, the
  // wavelength 1.54178 appears rounded to 1.5418, and --error each-line puts the 0.02 from the
  // data beside each angle. The 20.0000, 100.0000 and 1500.0000 come from defaults that the help
  // test lists.
  const std::string head =
      "Difral 2.0 - 2026-12-23 10:00:00 - \r\n"
      "25   2   1   1   1   1   1   0\r\n"
      " 20.0000    20.0000    20.0000   100.0000   1500.0000    95.0000   120.0000\r\n"
      "  1.5418     0.0000     0.0000     0.0000\r\n"
      "  1.0000     5.0000\r\n"
      "11.5000  0.0200\r\n"
      "12.5000  0.0200\r\n";
  EXPECT_EQ(dir.read("d.inp").substr(0, head.size()), head);
  EXPECT_EQ(err.str(), "Written: " + dicvol + "\n25 lines sent to DICVOL.\n");

  ASSERT_EQ(run({"ito", "--data", data, "--datatype", "d", "--wavelength", "0.7093", "--title",
                 "run 7", "--check-triclinic", "yes", "--number-of-solutions-to-print", "2",
                 dir.file("i.inp").string()}),
            kOk);
  // The first 87 characters are the title line, 7 with its line end, and one line of 80, so the
  // peak lines after them are not compared.
  EXPECT_EQ(dir.read("i.inp").substr(0, 87),
            "run 7\r\n"
            " 1 2+1+1+1 3.00 4.50   0.70930  0                1                      6.0000\r\n");

  ASSERT_EQ(run({"treor", "--data", data, "--datatype", "theta", "--wavelength", "1.540598",
                 "--cubic-base-line", "5,5,5,8", "--lines-sent", "10", dir.file("t.inp").string()}),
            kOk);
  const std::string treor = dir.read("t.inp");
  EXPECT_NE(treor.find("\r\n\r\nCHOICE=2,\r\nKH=5, KK=5, KL=5, KS=8, \r\n"), std::string::npos);
  // USE stays at 25 with 10 lines sent here and with 21 in the all-three test, so it does not
  // follow --lines-sent.
  EXPECT_NE(treor.find("USE=25, \r\nIQ=22, "), std::string::npos);
  EXPECT_EQ(treor.find("WAVE="), std::string::npos);
  EXPECT_EQ(err.str(), "Written: " + dir.file("t.inp").string() + "\n10 lines sent to TREOR90.\n");
}

// A command whose values or data are turned down exits with kFailed, one with a wrong option or
// word with kUsage. Energy is among the latter: the indexing commands do not take it as a data
// type.
TEST_F(CliIndexing, AStoppedCheckExitsOneAndAWrongWordTwo) {
  EXPECT_EQ(run({"ito", "--data", data, "--datatype", "theta", "--wavelength", "1.5",
                 dir.file("i.inp").string()}),
            kFailed);
  EXPECT_EQ(err.str(),
            "The data are as THETA. ITO does not accept theta values as input. Go in the "
            "DifralCell routine and convert them to d or 2theta. Use Data/Change data To: "
            "command.\n");
  // The check on the data type comes before the file is written, so a refusal leaves nothing
  // behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("i.inp")));
  EXPECT_EQ(run({"dicvol", "--data", data, "--datatype", "d", "--wavelength", "1.5", "--eps", "0.3",
                 dir.file("d.inp").string()}),
            kFailed);
  // The first 21 characters are this line with its line end; what follows is left open.
  EXPECT_EQ(err.str().substr(0, 21), "Don't play around...\n");
  // The value holds more than the number the field asks for, and the command stops instead of
  // passing the text on to the TREOR90 file.
  EXPECT_EQ(run({"treor", "--data", data, "--datatype", "d", "--wavelength", "1.5",
                 "--max-beta-cell-mono", "0, END*", dir.file("t.inp").string()}),
            kFailed);
  EXPECT_EQ(run({"dicvol", "--data", data, "--datatype", "energy", "--wavelength", "1.5", "x"}),
            kUsage);
  EXPECT_EQ(run({"dicvol", "--data", data, "--datatype", "d", "--wavelength", "1.5", "--colour",
                 "red", "x"}),
            kUsage);
  EXPECT_EQ(run({"dicvol", "--data", dir.file("none.txt").string(), "--datatype", "d",
                 "--wavelength", "1.5", "x"}),
            kFailed);
}

// The text in brackets is the caption of the field. An option name can follow it, as with lines
// for lst. sq. (IQ) and --lines-for-lst-sq-iq, but a caption such as +/- gives no usable name, so
// that option is called --density-error.
TEST_F(CliIndexing, HelpListsTheFieldOptionsWithTheirDefaults) {
  ASSERT_EQ(run({"dicvol", "--help"}), kOk);
  EXPECT_NE(out.str().find("  --a-max 20.0    (A max)\n"), std::string::npos);
  EXPECT_NE(out.str().find("  --volume-range 100.0,1500.0    (volume range)\n"), std::string::npos);
  EXPECT_NE(out.str().find("  --density-error 0.0    (+/-)\n"), std::string::npos);
  ASSERT_EQ(run({"ito", "--help"}), kOk);
  EXPECT_NE(out.str().find("  --2dimensional-range-search 3.0    (2dimensional range search)\n"),
            std::string::npos);
  ASSERT_EQ(run({"treor", "--help"}), kOk);
  EXPECT_NE(out.str().find("  --lines-for-lst-sq-iq 16    (lines for lst. sq. (IQ))\n"),
            std::string::npos);
  EXPECT_NE(out.str().find("  --monoclinic-base-line-4 2,2,2,4    (H, K, L, H+K+L)\n"),
            std::string::npos);
}

TEST_F(CliIndexing, AllThreeSendsOneListToTheThreeFolders) {
  // The command gets folders, not file names, and picks the names Dicv.inp, ito.inp and
  // TREOR90.inp itself.
  for (const char* name : {"d", "i", "t"}) std::filesystem::create_directory(dir.file(name));
  ASSERT_EQ(run({"all-three", "--data", data, "--datatype", "2theta", "--wavelength", "1.54178",
                 "--lines-sent", "21", dir.file("d").string(), dir.file("i").string(),
                 dir.file("t").string()}),
            kOk)
      << err.str();
  // Position 37 is the start of the second line: the title with the fixed date and time takes 35
  // characters and its line end 2. A change to the title or the date format moves it.
  EXPECT_EQ(dir.read("d/Dicv.inp").substr(37, 8), "21   2  ");
  // The peaks begin at 11.5 and lie one degree apart, so the 21st and last one sent is 31.5,
  // followed directly by the closing lines.
  EXPECT_NE(dir.read("i/ito.inp").find("31.5000\r\n0.0\r\nEND\r\n"), std::string::npos);
  EXPECT_NE(dir.read("t/TREOR90.inp").find("USE=25, \r\nIQ=22, "), std::string::npos);
  // With 19 lines the list is one short of the 20 that ITO needs, and that alone makes the whole
  // command fail.
  EXPECT_EQ(run({"all-three", "--data", data, "--datatype", "2theta", "--wavelength", "1.54178",
                 "--lines-sent", "19", dir.file("d").string(), dir.file("i").string(),
                 dir.file("t").string()}),
            kFailed);
  EXPECT_NE(err.str().find("ITO input not written: You will need at least 20 lines for ITO...."),
            std::string::npos);
}

// The printed rows hold H, K, L and DOBS; DCAL is dropped. The heading gives no row, and neither
// does the last line, which comes after a blank line and has no DCAL. Text without such a table is
// an error, not an empty result.
TEST_F(CliIndexing, DicvolPastePrintsTheRowsThePasteWouldFill) {
  const auto output = dir.write("dicvol.out",
                                "   H   K   L    DOBS    DCAL\n"
                                "   1   0   0   4.2555  4.2549\n"
                                "   1   1   0   3.0091  3.0087\n\n   2   0   0   2.1\n");
  ASSERT_EQ(run({"dicvol-paste", output.string()}), kOk);
  EXPECT_EQ(out.str(), "1 0 0 4.2555\n1 1 0 3.0091\n");
  const auto letter = dir.write("letter.txt", "Dear colleague,\n");
  EXPECT_EQ(run({"dicvol-paste", letter.string()}), kFailed);
  EXPECT_EQ(err.str(), " Error: Clipboard empty, something else ?\n");
}

// The reflection 1 0 0 occurs twice, with 10.00 and 11.00; the first is kept and the second
// discarded, which gives 3 lines found and 1 discarded.
TEST_F(CliIndexing, DecimateAppendsAndPrintsTheCounts) {
  const auto in = dir.write("in.hkl",
                            "   1   0   0   10.00    1.00   1\n"
                            "   1   0   0   11.00    1.00   2\n"
                            "   2   0   0   30.00    3.00   1\n");
  const std::string outFile = dir.file("out.hkl").string();
  const std::vector<std::string> words = {"decimate", "--format",       "hkl",
                                          "--cell",   "5,5,5,90,90,90", "--wavelength",
                                          "1.54056",  in.string(),      outFile};
  ASSERT_EQ(run(words), kOk);
  EXPECT_EQ(err.str(), "3 lines found...\n1 lines discarded...\n");
  ASSERT_EQ(run(words), kOk);
  // The second run adds its rows after those of the first, but the closing row of zeros stands
  // just once, at the very end. A zero row left in the middle would split the list.
  EXPECT_EQ(dir.read("out.hkl"),
            "   1   0   0     10.      1.   1\r\n   2   0   0     30.      3.   1\r\n"
            "   1   0   0     10.      1.   1\r\n   2   0   0     30.      3.   1\r\n"
            "   0   0   0      0.      0.   0\r\n");
  EXPECT_EQ(run({"decimate", "--format", "hkl", "--cell", "5,5,5,90,90,90", "--wavelength", "0",
                 in.string(), outFile}),
            kFailed);
  EXPECT_EQ(err.str(), "Wrong wavelength...\n");
  EXPECT_EQ(run({"decimate", "--format", "fou", "--cell", "5,5,5,90,90,90", "--wavelength", "1.5",
                 "--width", "2", in.string(), outFile}),
            kFailed);
  EXPECT_EQ(err.str(), "Incorrect value, try again...\n");
  EXPECT_EQ(run({"decimate", "--format", "hkl", "--batch", "2", "--cell", "5,5,5,90,90,90",
                 "--wavelength", "1.5", in.string(), outFile}),
            kUsage);
  // Input and output are the same file here, which has to be refused, as the output would be
  // written into the data being read.
  EXPECT_EQ(run({"decimate", "--format", "hkl", "--cell", "5,5,5,90,90,90", "--wavelength", "1.5",
                 in.string(), in.string()}),
            kFailed);
}

}  // namespace
}  // namespace difral::cli
