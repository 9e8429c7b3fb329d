/*
 * Runs the GSAS readers and writers on small files built in memory and on measured files from a
 * data folder, then compares points and report text. A test hands bytes to open() with a chosen
 * reader, which fills session.pattern and reports to ui; save() goes the other way and returns the
 * bytes written. Point arrays count from 1, so expected vectors start with a filler 0. Files give
 * angles in hundredths of a degree and the pattern in degrees: 1000 becomes 10. Options set in
 * session and lines reported to ui last through a whole test, so a second open() inherits them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "pattern/detect.h"
#include "pattern/format_io.h"
#include "pattern/gsas_bank.h"

namespace difral {
namespace {

using testing::fileLines;
using testing::FormatIo;
using testing::kNow;
using testing::readerOf;
using testing::writerOf;

const std::string kSep(kSeparator);
// s may hold at most 80 characters: the subtraction is unsigned, so a longer text would wrap to a
// huge count and append would throw std::length_error.
std::string pad80(std::string s) { return s.append(80 - s.size(), ' '); }

// Only blanks are squeezed. Tabs stay as they are, and a run at either end shrinks to one blank
// instead of vanishing.
TEST(GsasBank, RemoveSpacesCollapsesEveryRunOfBlanks) {
  const std::pair<std::string, std::string> cases[] = {
      {"BANK  1    4001", "BANK 1 4001"},
      {"   lead and trail   ", " lead and trail "},
      {"tabs\t\tstay  put", "tabs\t\tstay put"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(removeSpaces(in), out) << in;
}

// Start and step are divided by 100, and the end follows from the point count: 10 + 0.02 * (4001 -
// 1) = 90, or 10 + 0.02 * 5499 = 119.98 for 5500 points. The lines are unpadded, padded to 80
// columns or longer than 80, so a field has to be found by its order and not by its column.
TEST(GsasBank, FieldsAreFoundWhateverTheBlanksAndTheLineLength) {
  struct Case {
    std::string line;
    long n;
    double start, step, end;
  };
  const Case cases[] = {
      {"BANK    1   4001   801  CONST   1000.00     2.00   0   0   ESD", 4001, 10, 0.02, 90},
      {pad80("BANK 1      5500     550 CONST    1000.00 2.00"), 5500, 10, 0.02, 119.98},
      {"BANK 1 5500 550 CONST 1000.00 2.00", 5500, 10, 0.02, 119.98},
      {pad80("BANK 1 8378 838 CONST 1500.66 1.31303 0 0 STD") + "          ", 8378, 15.0066,
       0.0131303, 15.0066 + 0.0131303 * 8377},
  };
  for (const auto& c : cases) {
    const BankLine bank = parseBankLine(c.line);
    EXPECT_EQ(bank.nPoints, c.n) << c.line;
    EXPECT_DOUBLE_EQ(bank.xStart, c.start) << c.line;
    EXPECT_DOUBLE_EQ(bank.xStep, c.step) << c.line;
    // The end is a rounded product plus a sum, so its last bits may differ from the literal; start
    // and step need no such tolerance.
    EXPECT_NEAR(bank.xEnd, c.end, 1e-9) << c.line;
  }
  // The step is the seventh field and this line stops after the sixth. It has no default, so the
  // line is refused with an exception.
  EXPECT_THROW(parseBankLine("BANK 1 4001 801 CONST 1000.00"), std::runtime_error);
}

// TEST_F uses the fixture's type name as the suite name, so an empty derived struct is enough to
// group these tests under Gsas.
struct Gsas : FormatIo {};

// A title with a NUL byte, an instrument line, LF-only last line without a line end, and
// padding beyond NCHAN.
const std::string kEsdFile = std::string("Quartz\0 scan", 12) +
                             "\r\n"
                             "Instrument parameter file q.prm\r\n"
                             "BANK   1    7    2  CONST   1000.00    2.00  0  0  ESD\r\n"
                             "    152.     12.    149.     12.    160.     13.    157.     13."
                             "    151.     12.\r\n"
                             "    148.     12.     10.      3.      0.      0.\n"
                             "      0.      0.";

// Values stand in 8-column fields, five pairs of intensity and deviation to a full line. The data
// lines hold 9 pairs while NCHAN is 7, so the last two pairs, all zeros, must not become points.
// The end angle is 10 + 0.02 * 6 = 10.12.
TEST_F(Gsas, EsdReaderTakesNchanPairsAndReportsTheHeader) {
  open(readerOf("gsas-esd"), kEsdFile);
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 7);
  EXPECT_EQ(p.yData, (std::vector<double>{0, 152, 149, 160, 157, 151, 148, 10}));
  EXPECT_EQ(p.zData, (std::vector<double>{0, 12, 12, 13, 13, 12, 12, 3}));
  // The length 12 is given because a string built from the bare literal would stop at the NUL and
  // compare only "Quartz".
  EXPECT_EQ(p.title, std::string("Quartz\0 scan", 12));
  EXPECT_TRUE(p.haveData && p.haveZ && p.haveRange && !p.haveX);
  EXPECT_DOUBLE_EQ(p.xEnd, 10.12);
  // The limit of 30 is five pairs for each of the file's 6 lines, header lines included. It is
  // only an upper bound; the point count comes from the BANK line.
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{
                kSep, path("in.dat") + " open; this file is supposed to be a GSAS ESD file",
                "This file has 6 lines.", "0 line(s) will be ignored.",
                "Maximum allowed data number is 30", "The title for this line is",
                std::string("Quartz\0 scan", 12),
                "INSTRUMENT PARAMETER statement will be ignored, if any.",
                "The number of data points is 7",
                "Domain in header ; start, step, end :10, 0.02, 10.12", "Done.."}));
  // One switch-on must be matched by one switch-off, or the busy pointer would stay on after the
  // read.
  EXPECT_EQ(ui.busyOn, 1);
  EXPECT_EQ(ui.busyOff, 1);
}

// The range is fitted to the points found: three of them end at 10 + 0.02 * 2 = 10.04, not at the
// 10.16 that nine would give. The blank lines at the end add no values, and the numbers are split
// at single blanks instead of sitting in 8-column fields.
TEST_F(Gsas, EsdReaderTakesTheValuesPresentWhenTheFileIsShort) {
  open(readerOf("gsas-esd"),
       "title\r\nBANK 1 9 2 CONST 1000 2 0 0 ESD\r\n 1. 1. 2. 1. 3. 2.\r\n\r\n\r\n");
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 3);
  EXPECT_DOUBLE_EQ(p.xEnd, 10.04);
  const auto lines = ui.lines();
  EXPECT_EQ(lines[lines.size() - 2],
            "The file holds only 3 of the 9 data points given in its header.");
  EXPECT_EQ(lines.back(), "Done..");
}

// Skipping two lines takes away the title and the BANK line, so NCHAN 9 plays no part and the
// pairs are counted to the end of the data. Start and step go with the BANK line, which leaves
// haveRange false. The limit counts only the lines that remain: (4 - 2) * 5 = 10.
TEST_F(Gsas, EsdReaderWithoutHeaderTakesEveryPair) {
  session.noHeader = true;
  session.ignoreLines = 2;
  open(readerOf("gsas-esd"), "t\r\nBANK 1 9 2 CONST 1000 2 0 0 ESD\r\n 1. 1. 2. 1.\r\n 3. 2.\r\n");
  const Pattern& p = session.pattern;
  EXPECT_EQ(p.nPoints, 3);
  EXPECT_EQ(p.yData[3], 3);
  EXPECT_FALSE(p.haveRange);
  EXPECT_EQ(ui.lines()[4], "Maximum allowed data number is 10");
}

TEST_F(Gsas, FailedReadsReportTheirTextAndKeepThePattern) {
  struct Case {
    const ReaderInfo* reader;
    std::string bytes;
    std::vector<std::string> tail;
  };
  // The STD reader adds a line with the reason after its general text, while the ESD reader ends
  // with the general text alone.
  const std::string stdFail =
      "Something is wrong here...This error may appear in case of an incomplete line.";
  const Case cases[] = {
      {&readerOf("gsas-esd"),
       "t\r\nBANK 1 7 2 CONST 1000\r\n 1. 1.\r\n",
       {"Something is wrong here..."}},
      // An intensity without its deviation.
      {&readerOf("gsas-esd"),
       "t\r\nBANK 1 7 2 CONST 1000 2 0 0 ESD\r\n 1. 1. 2.\r\n",
       {"Domain in header ; start, step, end :10, 0.02, 10.12", "Something is wrong here..."}},
      {&readerOf("gsas-std"),
       "t\r\nBANK 1 7 2 CONST 1000\r\n     1\r\n",
       {stdFail, "The BANK line has too few fields."}},
      {&readerOf("gsas-std"),
       "t\r\nno bank here\r\n     1\r\n",
       {"Something may be wrong...", stdFail, "The BANK line has too few fields."}},
      {&readerOf("gsas-std"),
       "t\r\nBANK 1 7 2 CONST 1000 2 0 0\r\n\r\n",
       {stdFail, "No data values were found."}},
  };
  for (const auto& c : cases) {
    // Each case starts from a known pattern titled "Quartz", while the failing files are titled
    // "t". A reader that changed session.pattern before it was sure of success would show up in
    // the title or the point count.
    session.pattern = ramp(3, 5, 0.1, [](long i) { return i; });
    ui.clearReport();
    open(*c.reader, c.bytes);
    const auto lines = ui.lines();
    // Must hold before the next line, where stepping back further than the report is long would
    // leave the vector.
    ASSERT_GE(lines.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - c.tail.size(), lines.end()), c.tail)
        << c.bytes;
    EXPECT_EQ(session.pattern.nPoints, 3);
    EXPECT_EQ(session.pattern.title, "Quartz");
  }
}

// Counters blank, 2, 0 and negative (read as 1), glued to the intensity, and padding beyond
// NCHAN with a counter of 0.
const std::string kStdFile =
    "PbSO4 neutron\r\n"
    "BANK 1 13 2 CONST 1000 5 0 0\r\n"
    " 1   220"
    " 2   214"
    "     219"
    " 0   100"
    "-1    50"
    " 1     0"
    " 1    -4"
    " 1   224"
    " 3   198"
    " 2   229\r\n"
    "19    83"
    " 1   202"
    " 2   200"
    " 0     0"
    " 0     0\r\n";

// A field is 8 columns wide, two for the counter and six for the intensity. The intensity is kept
// as stored, never multiplied by its counter; the counter only lowers the deviation, so 214
// measured by 2 counters gives sqrt(214 / 2) = 10.34. NCHAN 13 leaves out the last two of the 15
// fields.
TEST_F(Gsas, StdReaderKeepsTheStoredIntensitiesAndDerivesDeviationsFromTheCounter) {
  open(readerOf("gsas-std"), kStdFile);
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 13);
  EXPECT_EQ(p.yData,
            (std::vector<double>{0, 220, 214, 219, 100, 50, 0, -4, 224, 198, 229, 83, 202, 200}));
  // Element 0 is a filler. Points 3, 4 and 5 have the blank, 0 and negative counters in the file
  // and stand here as 1.
  const double counters[] = {0, 1, 2, 1, 1, 1, 1, 1, 1, 3, 2, 19, 1, 2};
  for (long i = 1; i <= 13; ++i) {
    // Points 6 and 7, with intensities 0 and -4, get 0.1, since the root would give zero or no
    // number at all.
    const double expected = p.yData[i] > 0 ? std::sqrt(p.yData[i] / counters[i]) : 0.1;
    EXPECT_DOUBLE_EQ(p.zData[i], expected) << i;
  }
  EXPECT_TRUE(p.haveData && p.haveZ && p.haveRange);
  EXPECT_DOUBLE_EQ(p.xEnd, 10.6);
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{kSep, "Reading a GSAS STD type file.",
                                                  "The input filename is " + path("in.dat"),
                                                  "This file has 4 lines, 0 will be ignored.",
                                                  "The title in this file is PbSO4 neutron"}));
}

TEST_F(Gsas, StdReaderTakesAShortFileAndAHeaderlessOneAsTheyAre) {
  // NCHAN 15, 13 values, an instrument line and blank lines at the end.
  open(readerOf("gsas-std"),
       "t\r\ninstrument parameter x\r\nBANK 1 15 2 CONST 1000 5 0 0 STD\r\n"
       " 1   220"
       " 2   214"
       "     219"
       " 0   100"
       "-1    50"
       " 1     0"
       " 1    -4"
       " 1   224"
       " 3   198"
       " 2   229\r\n"
       "19    83"
       " 1   202"
       " 2   200\r\n\r\n\r\n");
  EXPECT_EQ(session.pattern.nPoints, 13);
  // The end angle belongs to the 13 values present, 10 + 0.05 * 12 = 10.6; the 15 in the header
  // would have given 10.7.
  EXPECT_DOUBLE_EQ(session.pattern.xEnd, 10.6);
  const auto lines = ui.lines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{
                "Instrument parameter not used.",
                "The file holds only 13 of the 15 data points given in its header."}));

  // Both options stay in session and apply to the next open(). The BANK line with its NCHAN of 99
  // is then skipped as text, and the values are simply counted.
  session.noHeader = true;
  session.ignoreLines = 2;
  open(readerOf("gsas-std"),
       "t\r\nBANK 1 99 2 CONST 1000 5 0 0 STD\r\n"
       "     1     2     3     4     5     6     7     8     9    10\r\n"
       "     11    12\r\n");
  EXPECT_EQ(session.pattern.nPoints, 12);
  // The numbers of this file do not sit in 8-column fields, so 11 and 12 come out right only if
  // they are told apart by the blanks between them.
  EXPECT_EQ(session.pattern.yData[12], 12);
  // The read before this one set a range in the same session; a file read without its header must
  // not keep it.
  EXPECT_FALSE(session.pattern.haveRange);
}

// Five pairs go on a line, so 4001 points need 801 data lines, the last holding a single pair.
// That count is also the fourth field of the BANK line.
TEST_F(Gsas, EsdWriterDeclaresEveryPointAndReadsBackWhole) {
  session.pattern = ramp(4001, 10, 0.02, [](long i) { return static_cast<double>(i % 500); });
  const std::string bytes = save(writerOf("gsas-esd"), "out.gsa");
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{
                kSep, "Trying to save GSAS ESD file. Checking data.",
                "The requested file is " + path("out.gsa"),
                "GSAS ESD file written. Attention: you may have to adjust the datafile.", kNow}));
  const auto lines = fileLines(bytes);
  ASSERT_EQ(lines.size(), 2u + 801u);
  EXPECT_EQ(lines[0], pad80("Quartz"));
  EXPECT_EQ(lines[1], pad80("BANK 1 4001 801 CONST 1000 2 0 0 ESD"));
  EXPECT_EQ(lines[100],
            "    491.     22.    492.     22.    493.     22.    494.     22."
            "    495.     22.");
  // Zero intensity: the deviation of 0.1 that CheckData gives shows as "0.".
  EXPECT_EQ(lines[801].substr(48), "    499.     22.      0.      0.");
  // Point 4001 has the intensity 4001 % 500 = 1. Unlike the two header lines, a data line is not
  // padded to 80 columns.
  EXPECT_EQ(lines[802], "      1.      1.");

  open(readerOf("gsas-esd"), bytes);
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 4001);
  EXPECT_DOUBLE_EQ(p.xEnd, 90);
  for (long i = 1; i <= 4001; ++i) {
    ASSERT_EQ(p.yData[i], i % 500) << i;
    // Only the rounded deviation survives the trip through the file, and the 0.1 of a zero
    // intensity comes back as 0.
    ASSERT_EQ(p.zData[i], i % 500 ? std::round(std::sqrt(i % 500)) : 0) << i;
  }
}

TEST_F(Gsas, StdWriterWritesRoundedIntensitiesWithBlankCounters) {
  // Chosen for rounding and width: 1234.5 becomes 1235, 17.4 becomes 17, and 999999 fills all six
  // intensity columns, leaving just the two blank counter columns before it. Element 0 is never
  // written.
  const double y[] = {0, 0, 1234.5, -3, 7, 999999, 12, 13, 14, 15, 16, 17.4, 18};
  session.pattern = ramp(12, 10, 0.025, [&y](long i) { return y[i]; });
  const std::string bytes = save(writerOf("gsas-std"));
  // Ten values go on a line, so 12 points need 2 records, and the step of 0.025 degrees is written
  // as 2.5.
  EXPECT_EQ(bytes, pad80("Quartz") + "\r\n" + pad80("BANK 1 12 2 CONST 1000 2.5 0 0 STD") +
                       "\r\n"
                       "       0    1235      -3       7  999999      12      13      14      15"
                       "      16\r\n"
                       "      17      18\r\n");
  EXPECT_EQ(ui.lines()[1], "Trying to save a GSAS STD file. Checking...");
  EXPECT_EQ(ui.lines()[3],
            "GSAS STD file written. Attention: you may have to adjust the datafile.");

  open(readerOf("gsas-std"), bytes);
  ASSERT_EQ(session.pattern.nPoints, 12);
  // A blank counter reads as 1, so every intensity comes back as written, including the negative
  // one.
  EXPECT_EQ(session.pattern.yData,
            (std::vector<double>{0, 0, 1235, -3, 7, 999999, 12, 13, 14, 15, 16, 17, 18}));
}

// A write that fails: the ESD writer follows its failure with the time, the STD one not.
TEST_F(Gsas, FailedWritesReportTheirText) {
  session.pattern = ramp(3, 10, 0.02, [](long) { return 5.0; });
  for (const WriterInfo* writer : {&writerOf("gsas-esd"), &writerOf("gsas-std")}) {
    ui.clearReport();
    ui.answerFile(dir.file("no such folder/out.gsa"));
    saveCommand(*writer, session, ui);
    auto lines = ui.lines();
    // Three lines are needed because the ESD branch removes one and the checks below still look at
    // the last two.
    ASSERT_GE(lines.size(), 3u);
    if (writer == &writerOf("gsas-esd")) {
      EXPECT_EQ(lines.back(), kNow);
      // With the time removed, both writers end in the same two lines and can share the checks.
      lines.pop_back();
    }
    // The failure line, then which folder and why.
    EXPECT_EQ(lines[lines.size() - 2], "An error has occured.");
    EXPECT_EQ(lines.back(), "cannot create a file in " + dir.file("no such folder").string() +
                                ": No such file or directory");
  }
}

// Carries the counters over into the written deviations, the only place they survive, as ESD has
// no counter column. Each pair takes 16 columns, so pair k of a line starts at 16 * (k - 1):
// column 16 holds point 2 and column 64 of the next line holds point 10.
TEST_F(Gsas, StdConvertsToEsdWithTheCounterDeviations) {
  open(readerOf("gsas-std"), kStdFile);
  const auto lines = fileLines(save(writerOf("gsas-esd")));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], pad80("BANK 1 13 3 CONST 1000 5 0 0 ESD"));
  // 214 over 2 counters: sqrt(107); 229 over 2: sqrt(114.5); 83 over 19: sqrt(4.37).
  EXPECT_EQ(lines[2].substr(16, 16), "    214.     10.");
  EXPECT_EQ(lines[3].substr(64, 16), "    229.     11.");
  EXPECT_EQ(lines[4].substr(0, 16), "     83.      2.");
}

// FXYE: the title, comment lines, the BANK line, then X (centidegrees), Y and sigma a line.
const std::string kFxyeFile =
    "Quartz scan\n# Run no. = 4148\n# Calibrated wavelength = 0.413263\n"
    "BANK 1 4 4 CONS 50.000000 0.200000  0 0 FXYE\n"
    "  50.000000 65.247734 11.584726 \n 50.200000 91.168869 13.679734\n"
    "# a comment among the points\n50.4\t-3.5   1e-2\n\n 50.600000 73.261245 12.279055 \n"
    "BANK 2 2 2 CONS 100 0.2 0 0 FXYE\n 100 1 1\n 100.2 2 1\n";

// Comment lines, blank lines and tabs between fields must not disturb the points. Reading stops
// once NCHAN points are in, so the first file's second bank is not mentioned in the report; the
// second file meets BANK 2 after 2 of 3 points and reports both facts.
TEST_F(Gsas, FxyeReaderTakesThePointsOfTheFirstBank) {
  open(readerOf("gsas-fxye"), kFxyeFile);
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 4) << ui.reportText();
  EXPECT_EQ(p.title, "Quartz scan");
  EXPECT_TRUE(p.haveX && p.haveData && p.haveZ && !p.haveRange);
  EXPECT_EQ(p.xData[1], 0.5);
  // Compared exactly, so X has to be divided by 100; multiplying by 0.01 can round differently in
  // the last bit.
  EXPECT_EQ(p.xData[2], 50.2 / 100);
  EXPECT_EQ(p.xData[3], 50.4 / 100);
  EXPECT_EQ(p.yData[3], -3.5);
  EXPECT_EQ(p.zData[3], 0.01);
  EXPECT_EQ(p.yData[4], 73.261245);
  EXPECT_EQ(p.zData[4], 12.279055);
  EXPECT_EQ(p.xStart, 0.5);
  EXPECT_EQ(p.xEnd, 0.506);
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{
                            kSep, "Reading a GSAS FXYE type file.",
                            path("in.dat") + " open; this file is supposed to be a GSAS FXYE file",
                            "The title in this file is Quartz scan",
                            "The number of data points is 4", "4 points read..", "Done...", kNow}));
  // A second bank before NCHAN points, and FXY: no deviations.
  open(readerOf("gsas-fxye"),
       "t\nBANK 1 3 3 CONST 1000 2 0 0 FXY\n1000 5\n1002 6\nBANK 2 1 1 CONS 5 1 0 0 FXY\n9 9\n");
  ASSERT_EQ(session.pattern.nPoints, 2);
  // FXY lines have only X and Y, so haveZ must be false although the read before filled deviations
  // in this session.
  EXPECT_FALSE(session.pattern.haveZ);
  EXPECT_EQ(session.pattern.xData[2], 10.02);
  const auto lines = ui.lines();
  const std::vector<std::string> tail(lines.end() - 5, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "The file holds more than one bank; the first one was read.",
                      "The file holds only 2 of the 3 data points given in its header.",
                      "2 points read..", "Done...", kNow}));
}

// The neutral name scan.dat leaves the decision to the content. A check must also turn down its
// neighbours' files, or detection could pick a reader that fails on them.
TEST_F(Gsas, FxyeIsDetectedByItsBankLineAndItsFailuresSayWhy) {
  const Detection d = detectFormat("scan.dat", kFxyeFile);
  ASSERT_NE(d.format, nullptr);
  EXPECT_EQ(d.format->id, "gsas-fxye");
  EXPECT_EQ(d.how, "content");
  // Time-of-flight binning is not read as 2 theta; the other GSAS layouts keep their readers.
  const char* tof = "t\nBANK 1 2 2 SLOG 1000 2 0 0 FXYE\n1000 5 1\n1002 6 1\n";
  EXPECT_FALSE(findFormat("gsas-fxye")->looksLike(tof));
  EXPECT_FALSE(findFormat("gsas-fxye")->looksLike("t\nBANK 1 2 1 CONST 1000 2 0 0 ESD\n 1. 1.\n"));
  EXPECT_FALSE(findFormat("gsas-esd")->looksLike(kFxyeFile));
  EXPECT_FALSE(findFormat("gsas-std")->looksLike(kFxyeFile));
  struct Case {
    std::string bytes, reason;
  };
  const Case cases[] = {
      {tof, "No BANK line of constant-wavelength FXYE data follows the title."},
      {"t\n# c\n", "No BANK line of constant-wavelength FXYE data follows the title."},
      {"t\nBANK 1 2 2 CONS 1000 2 0 0 FXYE\n1000 5 1\n1002 6\n",
       "Line 4 is not a point of X, Y and sigma: 1002 6"},
      {"t\nBANK 1 2 2 CONS 1000 2 0 0 FXYE\n", "No data values were found."},
  };
  for (const auto& c : cases) {
    session.pattern = ramp(3, 5, 0.1, [](long i) { return i; });
    ui.clearReport();
    open(readerOf("gsas-fxye"), c.bytes);
    EXPECT_EQ(ui.lines().back(), c.reason) << c.bytes;
    EXPECT_EQ(ui.lines()[ui.lines().size() - 2], "Something is wrong here...") << c.bytes;
    EXPECT_EQ(session.pattern.nPoints, 3);
  }
}

// Goes through detection instead of naming a reader, then checks every point against a second,
// much simpler parse of the same file. Without the data folder the test is skipped, not failed.
TEST(GsasRealFiles, FxyeReadsEveryPointOfItsLines) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "no real data folder beside the project";
  const auto file = folder / "formats" / "gsas" / "OH_00.fxye";
  testing::ScriptedUi ui;
  Session session;
  const FormatInfo* chosen = nullptr;
  const auto p = readDetectedFile(file, session, ui, &chosen);
  ASSERT_TRUE(p.has_value()) << ui.reportText();
  EXPECT_EQ(chosen->id, "gsas-fxye");
  ASSERT_EQ(p->nPoints, 12799);
  EXPECT_EQ(p->title.substr(0, 28), "/data/apr11/11bmb_4148.mda A");
  // The lines after the BANK line, read here on their own.
  std::ifstream in(file);
  std::string line;
  // The empty loop leaves the stream just behind the BANK line, so the next getline gives point 1.
  while (std::getline(in, line) && !line.starts_with("BANK")) {
  }
  for (long i = 1; std::getline(in, line); ++i) {
    std::istringstream fields(line);
    double x = 0, y = 0, e = 0;
    ASSERT_TRUE(fields >> x >> y >> e) << line;
    // Stops the test before a line beyond the last point could index past the arrays.
    ASSERT_LE(i, p->nPoints);
    ASSERT_EQ(p->xData[i], x / 100) << i;
    ASSERT_EQ(p->yData[i], y) << i;
    ASSERT_EQ(p->zData[i], e) << i;
  }
  EXPECT_DOUBLE_EQ(p->xData[p->nPoints], 26.096);
}

// What the real files hold, read independently of the readers: NCHAN, the range, the first
// and last values, and the point where the counter first changes.
TEST(GsasRealFiles, ReadAsTheirHeadersAndDataSay) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "no real data folder beside the project";
  struct Case {
    const char* file;
    const ReaderInfo* reader;
    long n;
    double start, step, first, last;
  };
  // n is the number of points read, which can be smaller than NCHAN: PrSrMnO.gda gives 2395
  // although its header says 2415. The first and last intensities would give away a shifted field
  // or padding taken as data.
  const Case cases[] = {
      {"A_SI3N4.XRA", &readerOf("gsas-std"), 5500, 10, 0.02, 77, 197},
      {"Er2Ge2O7_op2112_Ge113_2K.gss", &readerOf("gsas-esd"), 2459, 2.025, 0.05, 927.65, 194.06},
      {"FAP.XRA", &readerOf("gsas-std"), 5753, 15, 0.02, 609, 0},
      {"LaMnO3_50k.gsas", &readerOf("gsas-esd"), 3296, 3, 0.05, 523, 681},
      {"NIST660CBI.gsas", &readerOf("gsas-std"), 8378, 15.0066, 0.0131303, 2364, 370},
      {"PBSO4.CWN", &readerOf("gsas-std"), 2919, 10, 0.05, 220, 450},
      {"PBSO4.XRA", &readerOf("gsas-std"), 6001, 10, 0.025, 179, 368},
      {"PrSrMnO.gda", &readerOf("gsas-std"), 2395, 6, 0.05, 29, 15},
      {"Quinoli.gda", &readerOf("gsas-esd"), 7361, 7.5, 0.004, 345.2, 196.7},
      {"garnet.raw", &readerOf("gsas-std"), 2679, 24, 0.05, 162, 135},
  };
  for (const auto& c : cases) {
    // A new ui and session for each file keep options, answers and report lines of one file from
    // reaching the next.
    testing::ScriptedUi ui;
    Session session;
    const auto file = folder / "formats" / "gsas" / c.file;
    ui.answerFile(file);
    openCommand(*c.reader, session, ui);
    const Pattern& p = session.pattern;
    ASSERT_TRUE(p.haveData) << c.file << "\n" << ui.reportText();
    EXPECT_EQ(p.nPoints, c.n) << c.file;
    EXPECT_DOUBLE_EQ(p.xStart, c.start) << c.file;
    EXPECT_DOUBLE_EQ(p.xStep, c.step) << c.file;
    EXPECT_EQ(p.yData[1], c.first) << c.file;
    EXPECT_EQ(p.yData[p.nPoints], c.last) << c.file;
    // One element more than the points, for the unused element 0.
    EXPECT_EQ(p.yData.size(), static_cast<std::size_t>(c.n + 1)) << c.file;
  }
}

// Where the counter goes from 1 to 2, the intensities must run on as 227, 211, 193. Multiplying
// them by the counter would make 211 jump to 422.
TEST(GsasRealFiles, MultiCounterIntensitiesRunOnSmoothly) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "no real data folder beside the project";
  testing::ScriptedUi ui;
  Session session;
  ui.answerFile(folder / "formats" / "gsas" / "PBSO4.CWN");
  openCommand(readerOf("gsas-std"), session, ui);
  const Pattern& p = session.pattern;
  ASSERT_EQ(p.nPoints, 2919);
  // The fifth data line: " 1   227 2   211 2   193 ...": the counter steps from 1 to 2.
  EXPECT_EQ(p.yData[41], 227);
  EXPECT_EQ(p.yData[42], 211);
  EXPECT_EQ(p.yData[43], 193);
  EXPECT_DOUBLE_EQ(p.zData[41], std::sqrt(227.0));
  // The deviation does jump at the change of counter, from sqrt(227) = 15.07 to sqrt(105.5) =
  // 10.27.
  EXPECT_DOUBLE_EQ(p.zData[42], std::sqrt(211.0 / 2));
  // The short file says so.
  testing::ScriptedUi shortUi;
  // The second file is read into the same session, so from here p no longer shows PBSO4.CWN; its
  // checks have to come before this.
  shortUi.answerFile(folder / "formats" / "gsas" / "PrSrMnO.gda");
  openCommand(readerOf("gsas-std"), session, shortUi);
  EXPECT_EQ(shortUi.lines().back(),
            "The file holds only 2395 of the 2415 data points given in its header.");
}

}  // namespace
}  // namespace difral
