/*
 * Checks the thinning of reflection lists: records in three input formats are read, put in order
 * of 2 theta, dropped when too close to the last one kept, and written as fixed-width records with
 * one terminator at the end. Most tests pass text through run(), which checks the cell first and
 * then decimates. The rest cover the checks themselves, the cell report, the merging into earlier
 * output and the work on real files. Refused input arrives as a Refusal whose message is compared
 * word for word.
 */
#include "indexing/decimation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/angles.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "text/lines.h"

namespace difral::indexing {
namespace {

// Used both to build cells from angles and to compute the angles again; the two must agree, or the
// chosen positions would shift.
constexpr double kLambda = 1.54056;

// The d spacing of a 2 theta, so that a cell can be built whose axes sit at chosen angles.
double dAt(double twoTheta) { return kLambda / (2 * std::sin(twoTheta / 2 / 57.29577951307855)); }

// Leaves the batch at its default. The tests below show it as 1 for lines without a batch of their
// own.
DecimationParams shelxAt(std::array<double, 6> cell, float width = 0.01f) {
  DecimationParams p;
  p.format = ReflectionFormat::Shelx;
  p.cell = cell;
  p.wavelength = kLambda;
  p.width = width;
  return p;
}

// (1 0 0), (0 1 0) and (0 0 1) of this cell lie at 2 theta 20.000, 20.005 and 20.020.
const std::array<double, 6> kCell = {dAt(20.000), dAt(20.005), dAt(20.020), 90, 90, 90};

// A cell or wavelength that fails its check throws before any input is read.
DecimationResult run(const DecimationParams& p, std::string_view input, testing::ScriptedUi& ui) {
  return decimate(p, checkedCell(p.cell, p.wavelength), input, ui);
}

TEST(Decimation, KeepsReflectionsMoreThanTheWidthAboveTheLastKept) {
  testing::ScriptedUi ui;
  const DecimationParams p = shelxAt(kCell);
  // Confirms the premise first: the reflections really lie where the cell was built to put them.
  EXPECT_NEAR(twoTheta(checkedCell(p.cell, p.wavelength), kLambda, 0, 1, 0, ui), 20.005, 1e-9);
  // With width 0.01, 1 0 0 at 20.000 is kept, 0 1 0 is 0.005 above it and dropped, and 0 0 1 is
  // 0.020 above it and kept. The all-zero line ends the reading, so 1 1 1 is not counted among the
  // three found.
  const auto result = run(p,
                          "   1   0   0 1234.56   12.30   2\r\n"
                          "   0   1   0   10.00    1.00   1\r\n"
                          "   0   0   1   20.00    0.40\r\n"
                          "   0   0   0    0.00    0.00   0\r\n"
                          "   1   1   1   99.00    9.00   1\r\n",
                          ui);
  EXPECT_EQ(result.records,
            "   1   0   0   1235.     12.   2\r\n"
            "   0   0   1     20.      0.   1\r\n");
  EXPECT_EQ(result.found, 3);
  EXPECT_EQ(result.written, 2);
  // The sigma 0.40 is written as "0.", and that rounded zero is what gets counted.
  EXPECT_EQ(result.zeroSigmas, 1);
  EXPECT_FALSE(result.sorted);
  EXPECT_FALSE(result.stopNote);
}

// Indices whose squares overflow an int (as a hostile file gives them) lie far beyond any
// reflection: ASN fails on them, where a wrapped square made the sum negative.
TEST(Decimation, HugeIndicesFailInAsnNotInAWrappedSquare) {
  // The square of 50000 is 2,500,000,000, past the 32-bit limit of 2,147,483,647, and would wrap
  // to a negative number. That of 77777 would wrap twice round the sign to a positive
  // 1,754,294,433, so both kinds are covered.
  for (const int h : {50000, 77777, 2000000000}) {
    testing::ScriptedUi ui;
    twoTheta(checkedCell(kCell, kLambda), kLambda, h, 0, 0, ui);
    EXPECT_EQ(ui.lines(), std::vector<std::string>{kAsnFailure}) << h;
  }
}

TEST(Decimation, TheRecordLayoutRoundsAndRefusesWhatDoesNotFit) {
  testing::ScriptedUi ui;
  DecimationParams p = shelxAt({5, 5, 5, 90, 90, 90});
  p.format = ReflectionFormat::Fullprof;
  p.batch = 1;
  EXPECT_EQ(run(p, "title\r\n   1  -2   3 1234.56 12.3\r\n", ui).records,
            "   1  -2   3   1235.     12.   1\r\n");
  EXPECT_EQ(ui.lines().back(), "the first line in .fou file ignored...");
  // A large value keeps its digits; one past the field is refused, not cut.
  EXPECT_EQ(run(p, "t\r\n   1   0   09999999.    0.49\r\n", ui).records,
            "   1   0   09999999.      0.   1\r\n");
  p.format = ReflectionFormat::Gsas;
  try {
    // Fo^2 is the eighth number. Its text in the message has 10 characters, with the value rounded
    // to seven significant digits.
    run(p, "1 0 0 0 0 0 0 123456789 12.3 0 0", ui);
    ADD_FAILURE();
  } catch (const Refusal& e) {
    EXPECT_STREQ(e.what(),
                 "The Fo^2 123456800. of reflection 1 0 0 does not fit the 8 characters of its "
                 "field in the .hkl file.");
  }
}

TEST(Decimation, AFileStartingWithTheTerminatorFindsNothing) {
  testing::ScriptedUi ui;
  DecimationParams p = shelxAt({5, 5, 5, 90, 90, 90});
  p.format = ReflectionFormat::Fullprof;
  // The terminator follows the title directly, so 1 0 0 behind it is not read.
  const auto result =
      run(p, "Fullprof\r\n   0   0   0    0.00    0.00\r\n   1   0   0  1. 1.\r\n", ui);
  EXPECT_EQ(result.found, 0);
  EXPECT_EQ(mergedOutput("", result.records), std::string(kTerminatorRecord) + "\r\n");
}

TEST(Decimation, UnsortedInputIsSortedStablyAndAnEarlyStopIsNamed) {
  testing::ScriptedUi ui;
  const auto result = run(shelxAt({5, 5, 5, 90, 90, 90}),
                          "   2   0   0   30.00    3.00   1\n"
                          "   1   0   0   10.00    1.00   1\n"
                          "   0   0   1   11.00    1.00   1\n"
                          "   1   1   x   12.00    1.00   1\n"
                          "   1   1   1   13.00    1.00   1\n",
                          ui);
  EXPECT_TRUE(result.sorted);
  EXPECT_EQ(result.records,
            "   1   0   0     10.      1.   1\r\n"
            "   2   0   0     30.      3.   1\r\n");
  EXPECT_EQ(result.found, 3);
  EXPECT_EQ(result.stopNote, "The reading stopped at line 4, which holds no reflection.");
}

TEST(Decimation, TheShelxBatchComesFromColumns29To32WhenTheLineHasThem) {
  testing::ScriptedUi ui;
  // The indices take 3 * 4 columns and the two values 2 * 8, so the batch starts at column 29. A
  // short line or a blank field gives 1. The output order is reversed because the longest axis, 7,
  // gives the smallest angle.
  const auto result = run(shelxAt({5, 6, 7, 90, 90, 90}, 0.005f),
                          "   1   0   0   10.00    1.00  -3\n"
                          "   0   1   0   10.00    1.00\n"
                          "   0   0   1   10.00    1.00    \n\n\n",
                          ui);
  EXPECT_EQ(result.records,
            "   0   0   1     10.      1.   1\r\n"
            "   0   1   0     10.      1.   1\r\n"
            "   1   0   0     10.      1.  -3\r\n");
  // Empty lines at the end count as a normal end, not as an early stop.
  EXPECT_FALSE(result.stopNote);
}

TEST(Decimation, GsasRecordsAreElevenFreeNumbers) {
  testing::ScriptedUi ui;
  DecimationParams p = shelxAt({5, 5, 5, 90, 90, 90});
  p.format = ReflectionFormat::Gsas;
  p.batch = 7;
  // Records are counted in numbers, not lines: the second one uses commas and runs over a line
  // end. Numbers 8 and 9 are the value and its sigma, so 250.4 and 5.6 become "250." and "6.",
  // with the batch from the parameters.
  const auto result = run(p,
                          "1 0 0 1 2 3 4 250.4 5.6 9 9\n"
                          "2,0,0, 1 2 3 4\n 30 3.2 9 9\n"
                          "0 0 0 0 0 0 0 0 0 0 0\n",
                          ui);
  EXPECT_EQ(result.records,
            "   1   0   0    250.      6.   7\r\n"
            "   2   0   0     30.      3.   7\r\n");
}

TEST(Decimation, TheCellAndWavelengthAreChecked) {
  testing::ScriptedUi ui;
  // The last case passes the check of each single angle, but three angles of 170 add up to 510,
  // more than the 360 around a corner, so no cell can be formed and the failure shows in the
  // reciprocal cell.
  struct Case {
    std::array<double, 6> cell;
    double wavelength;
    std::string message;
  } cases[] = {
      {{5, 5, 5, 0, 90, 90}, kLambda, "Incorrect cell parameters. Try again."},
      {{200, 5, 5, 90, 90, 90}, kLambda, "Incorrect cell parameters. Try again."},
      {{5, 5, 5, 90, 90, 90}, 0, "Wrong wavelength..."},
      {{5, 5, 5, 90, 90, 90}, 5.1, "Wrong wavelength..."},
      {{5, 5, 5, 170, 170, 170}, kLambda, "Error in computing the reciprocal cell."},
  };
  for (const Case& c : cases) {
    try {
      checkedCell(c.cell, c.wavelength);
      ADD_FAILURE() << c.message;
    } catch (const Refusal& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // The lower limit depends on the format: 0.004 is refused for Shelx, while Gsas takes even
  // 0.0005.
  EXPECT_THROW(checkWidth(ReflectionFormat::Shelx, 0.004f), Refusal);
  EXPECT_NO_THROW(checkWidth(ReflectionFormat::Gsas, 0.0005f));
  EXPECT_THROW(checkWidth(ReflectionFormat::Gsas, 0.6f), Refusal);
}

TEST(Decimation, TheCellReportShowsBothCells) {
  testing::ScriptedUi ui;
  const auto lines = cellReport(checkedCell({5, 5, 5, 90, 90, 90}, kLambda));
  // Asserted because the lines are indexed below: a rule, a title, three axes, three angles, the
  // volume and a closing rule.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], std::string(49, '-'));
  EXPECT_EQ(lines[1], "Direct and reciprocal values of the parameters:");
  EXPECT_EQ(lines[2], "  5.0000           0.2000  ");
  EXPECT_EQ(lines[5], " 90.0000          90.0000  ");
  EXPECT_EQ(lines[8], "125.0000           0.0080  ");
}

TEST(Decimation, MergingKeepsOneTerminatorAtTheEnd) {
  const std::string block = "   1   0   0     10.      1.   1\r\n";
  const std::string once = mergedOutput("", block);
  EXPECT_EQ(once, block + std::string(kTerminatorRecord) + "\r\n");
  // The old terminator is taken off before the new block is added, otherwise a reader would stop
  // in the middle of the list.
  EXPECT_EQ(mergedOutput(once, block), block + block + std::string(kTerminatorRecord) + "\r\n");
  // Someone else's file: its own terminator form, LF line ends, no last line end.
  EXPECT_EQ(mergedOutput("   2   0   0   1.00   1.00\n   0   0   0    0.00    0.00\n", block),
            "   2   0   0   1.00   1.00\n" + block + std::string(kTerminatorRecord) + "\r\n");
  // Without a last line end the new block would run on in the old record, so one is put in first.
  EXPECT_EQ(mergedOutput("   2   0   0   1.00   1.00", block),
            "   2   0   0   1.00   1.00\r\n" + block + std::string(kTerminatorRecord) + "\r\n");
}

TEST(Decimation, FilesAreReadAndTheOutputWrittenWhole) {
  testing::TempDir dir;
  testing::ScriptedUi ui;
  const DecimationParams p = shelxAt({5, 5, 5, 90, 90, 90});
  const CellPair cells = checkedCell(p.cell, p.wavelength);
  const auto in = dir.write("in.hkl", "   1   0   0   10.00    1.00   1\n");
  try {
    decimateFile(p, cells, in, in, ui);
    ADD_FAILURE();
  } catch (const Refusal& e) {
    EXPECT_STREQ(e.what(), "The output file is the input file: choose another output file.");
  }
  ui.clearReport();
  // Run twice on purpose: the second run adds its record to the first output instead of replacing
  // it.
  decimateFile(p, cells, in, dir.file("out.hkl"), ui);
  decimateFile(p, cells, in, dir.file("out.hkl"), ui);
  EXPECT_EQ(dir.read("out.hkl"),
            "   1   0   0     10.      1.   1\r\n   1   0   0     10.      1.   1\r\n" +
                std::string(kTerminatorRecord) + "\r\n");
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{"1 lines found...", "0 lines discarded...",
                                                  "1 lines found...", "0 lines discarded..."}));
  EXPECT_THROW(decimateFile(p, cells, dir.file("missing.hkl"), dir.file("o.hkl"), ui), Refusal);
}

TEST(Decimation, RealShelxFilesDecimate) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "the real data folder is absent";
  struct Case {
    std::string file;
    long records;
  } cases[] = {{"2240189.hkl", 782}, {"2b.hkl", 8435}, {"P-4_NotDetwinned_12.hkl", 7197}};
  for (const Case& c : cases) {
    // A fresh folder for each file, since an existing output would be merged into and upset the
    // line count.
    testing::TempDir dir;
    testing::ScriptedUi ui;
    DecimationParams p = shelxAt({10, 11, 12, 90, 95, 90});
    // A reflection needs wavelength / (2 d) of at most 1, so a short wavelength brings small
    // spacings, down to 0.25, within reach.
    p.wavelength = 0.5;
    const auto result =
        decimateFile(p, checkedCell(p.cell, p.wavelength),
                     folder / "formats" / "shelx_hkl" / c.file, dir.file("out.hkl"), ui);
    EXPECT_EQ(result.found, c.records) << c.file;
    EXPECT_GT(result.written, 0) << c.file;
    EXPECT_LT(result.written, result.found) << c.file;
    EXPECT_FALSE(result.stopNote) << c.file;
    const std::string out = dir.read("out.hkl");
    // One line more than the records written, for the terminator.
    EXPECT_EQ(text::countLines(out), result.written + 1) << c.file;
    // The terminator has 4 + 4 + 4 + 8 + 8 + 4 = 32 characters, and CRLF makes 34.
    EXPECT_EQ(out.substr(out.size() - 34), std::string(kTerminatorRecord) + "\r\n") << c.file;
  }
}

}  // namespace
}  // namespace difral::indexing
