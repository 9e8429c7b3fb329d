/*
 * Builds DICVOL input files in memory from parameters and a generated peak list, then compares
 * them line by line with the expected text. A file is one title line, four control lines and the
 * data lines, which is why the data start at index 5. Refused input is recognised by the text of
 * the Refusal thrown. The parameters are passed as a modifiable object because building the file
 * can correct a field in them.
 */
#include "indexing/dicvol.h"

#include <gtest/gtest.h>

#include "indexing/indexing_fixture.h"

namespace difral::indexing {
namespace {

using testing::linesOf;
using testing::runWith;

TEST(Dicvol, TheDefaultsWriteTheDocumentedLines) {
  DicvolParams p;
  const InputFile file = makeDicvolFile(p, runWith(12));
  const auto lines = linesOf(file.bytes);
  ASSERT_EQ(lines.size(), 5u + 12u);
  EXPECT_EQ(lines[0], "Difral 2.0 - 2026-12-23 10:00:00 - quartz");
  // The first number is the count of lines sent and the second follows the data type label: 2 for
  // "2 theta" here, 3 for "d /A" and 1 for "theta" in later tests.
  EXPECT_EQ(lines[1], "12   2   0   1   1   1   1   0");
  EXPECT_EQ(lines[2],
            " 20.0000    20.0000    20.0000   100.0000   1500.0000    90.0000   125.0000");
  EXPECT_EQ(lines[3], "  1.5418     0.0000     0.0000     0.0000");
  EXPECT_EQ(lines[4], "  0.0000     5.0000");
  EXPECT_EQ(lines[5], "10.0000");
  // The twelfth value is 10 + 2.5 * 11 = 37.5, and it stands at index 5 + 11 = 16.
  EXPECT_EQ(lines[16], "37.5000");
  EXPECT_EQ(file.bytes.substr(file.bytes.size() - 9), "37.5000\r\n");
  EXPECT_EQ(file.linesSent, 12);
}

TEST(Dicvol, CountsStopAtFortyWhileEveryLineIsWrittenAndLinesSentLimitsThem) {
  DicvolParams p;
  auto lines = linesOf(makeDicvolFile(p, runWith(45)).bytes);
  // The count in the control line is capped at 40 although all 45 data lines follow it, so the two
  // numbers may differ.
  EXPECT_EQ(lines[1].substr(0, 4), "40  ");
  EXPECT_EQ(lines.size(), 5u + 45u);
  // An explicit limit below the cap shortens both: 30 appears in the control line and only 30 of
  // the 45 lines are written.
  p.linesSent = "30";
  const InputFile file = makeDicvolFile(p, runWith(45, "d /A"));
  lines = linesOf(file.bytes);
  EXPECT_EQ(lines[1], "30   3   0   1   1   1   1   0");
  EXPECT_EQ(lines.size(), 5u + 30u);
  EXPECT_EQ(file.linesSent, 30);
  p.linesSent = "0";
  EXPECT_THROW(makeDicvolFile(p, runWith(45)), Refusal);
}

TEST(Dicvol, ErrorOptionsWriteTheirEps) {
  struct Case {
    // The option decides how eps is used. Fixed writes 0.0000 whatever the field holds, here 0.2.
    // Constant writes the field itself. PerLine writes 1.0000 and appends the line's own weight,
    // 0.02 from the fixture, to each value.
    DicvolError option;
    std::string eps;
    std::string line5;
    std::string firstData;
  } cases[] = {
      {DicvolError::Fixed, "0.2", "  0.0000     5.0000", "10.0000"},
      {DicvolError::Constant, "0.02", "  0.0200     5.0000", "10.0000"},
      // Each line carries its own error: EPS 1 tells DICVOL to read it.
      {DicvolError::PerLine, "0.01", "  1.0000     5.0000", "10.0000  0.0200"},
  };
  for (const Case& c : cases) {
    DicvolParams p;
    p.error = c.option;
    p.eps = c.eps;
    const auto lines = linesOf(makeDicvolFile(p, runWith(12)).bytes);
    EXPECT_EQ(lines[4], c.line5) << c.eps;
    EXPECT_EQ(lines[5], c.firstData) << c.eps;
  }
}

TEST(Dicvol, EachCheckStopsWithItsMessage) {
  struct Case {
    // Each lambda captures nothing, so it converts to this plain function pointer. It spoils one
    // aspect of a default setup that is otherwise accepted, so the message can be traced to that
    // change.
    void (*change)(DicvolParams&, RunData&);
    std::string message;
  } cases[] = {
      {[](DicvolParams& p, RunData&) { p.tests = {}; },
       "You want indexing ? Select what symmetry to check..."},
      {[](DicvolParams& p, RunData&) { p.aMax = "1.5"; },
       "Check the maximum value for the unit cell...."},
      {[](DicvolParams& p, RunData&) { p.cMax = "1.99x"; },
       "Check the maximum value for the unit cell...."},
      {[](DicvolParams& p, RunData&) { p.betaMax = "-1"; }, "Unreasonable values for beta max..."},
      {[](DicvolParams& p, RunData&) { p.volumeMax = "-1"; }, "Unreasonable values for vol max..."},
      {[](DicvolParams& p, RunData&) { p.betaMin = "130"; },
       "Check the values of beta min/beta max."},
      {[](DicvolParams& p, RunData&) { p.volumeMin = "-5"; },
       "Check the values of vol min/vol max."},
      {[](DicvolParams& p, RunData&) {
         // 0.3 is refused here and, in the next case, under the default option too, while 0.2
         // passes as a fixed error in the test above.
         p.error = DicvolError::Constant;
         p.eps = "0.3";
       },
       "Don't play around...\r\nCheck the EPS value. If you really have that 2theta error maybe "
       "it is worth to find another job..."},
      {[](DicvolParams& p, RunData&) { p.eps = "0.3"; },
       "Don't play around...\r\nCheck the EPS value. If you really have that 2theta error maybe "
       "it is worth to find another job..."},
      {[](DicvolParams& p, RunData&) { p.molWeight = "-1"; }, "Great! You found the phlogistic ! "},
      {[](DicvolParams& p, RunData&) { p.density = "-1"; },
       "oops: you used a picnometer to get that value ?? "},
      {[](DicvolParams& p, RunData&) {
         // Both fields are valid numbers by themselves; the refusal comes from comparing them, 2
         // against 1.
         p.density = "1";
         p.densityError = "2";
       },
       "The density error is bigger than the density ? "},
      {[](DicvolParams&, RunData& r) { r.peaks.values.clear(); },
       "I need some data though...Insert the data in the 4th column of the grid in DifralCell "
       "window."},
      {[](DicvolParams&, RunData& r) { r.peaks.dataTypeLabel = "E /keV"; },
       "Check the data type in DifralCell (allowed: theta, 2 theta or d)."},
      {[](DicvolParams& p, RunData& r) {
         p.error = DicvolError::PerLine;
         r.peaks.weights[3] = 0;
       },
       "The error of line 4 is 0: each line's error (column 5) must lie above 0 and not above "
       "0.25."},
      {[](DicvolParams& p, RunData& r) {
         p.error = DicvolError::PerLine;
         r.peaks.weights[0] = 1520;  // a peak height left in the weight column
       },
       "The error of line 1 is 1520: each line's error (column 5) must lie above 0 and not "
       "above 0.25."},
  };
  for (const Case& c : cases) {
    // Parameters and run are rebuilt for every case, so one case's change cannot trigger the
    // message of the next.
    DicvolParams p;
    RunData run = runWith(12);
    c.change(p, run);
    try {
      makeDicvolFile(p, run);
      // Without this a case that throws nothing would pass unnoticed, since the comparison sits in
      // the catch block.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const Refusal& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(Dicvol, TheFolderIsCheckedFirstAndZeroEdgesAreAccepted) {
  DicvolParams p;
  // No symmetry is selected, which is an error of its own. That the folder message appears instead
  // shows which check runs first.
  p.tests = {};
  try {
    makeDicvolFile(p, runWith(12), std::string_view("/x"));
    ADD_FAILURE();
  } catch (const Refusal& e) {
    EXPECT_STREQ(e.what(), "Input the correct location of the Dicvol program, then try again.");
  }
  p = {};
  // Zero is accepted as a cell edge although 1.5 is refused above, so the lower limit applies to
  // nonzero values only.
  p.aMax = "0";
  EXPECT_NO_THROW(makeDicvolFile(p, runWith(12), std::string_view("/tmp/")));
}

TEST(Dicvol, ALowMinimumMeritBecomesFiveInTheFieldAndTheFile) {
  DicvolParams p;
  // A merit below the minimum is not refused but raised: 3 becomes 5.0, written back into the
  // parameters as well as into the file, so field and file agree.
  p.minFMerit = "3";
  const auto lines = linesOf(makeDicvolFile(p, runWith(12, "theta")).bytes);
  EXPECT_EQ(p.minFMerit, "5.0");
  EXPECT_EQ(lines[1].substr(0, 6), "12   1");
  EXPECT_EQ(lines[4], "  0.0000     5.0000");
}

TEST(Dicvol, ControlAndForeignCharactersOfTheTitleBecomeBlanks) {
  DicvolParams p;
  RunData run = runWith(12);
  // The literal is split after \x01 because a hex escape takes every hex digit that follows, and c
  // is one. The last two bytes are a single UTF-8 character; each byte becomes its own blank,
  // hence two blanks at the end.
  run.title =
      "a\tb\x01"
      "c\xc3\xa9";
  EXPECT_EQ(linesOf(makeDicvolFile(p, run).bytes)[0], "a b c  ");
  // An empty title still takes up its line, so the control line stays second and the program
  // reading the file does not lose its place.
  run.title = "";
  EXPECT_EQ(linesOf(makeDicvolFile(p, run).bytes)[1], "12   2   0   1   1   1   1   0");
}

}  // namespace
}  // namespace difral::indexing
