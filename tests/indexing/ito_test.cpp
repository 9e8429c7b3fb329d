/*
 * Builds ITO input files in memory and checks their fixed-column control lines, their end marks
 * and the refusals. ITO reads values by character position, so the tests compare whole lines
 * including blanks, and values too wide for their field must be refused. A helper turns the
 * outcome of a build into text, either the refusal's message or "accepted", so that limits can be
 * tested from both sides.
 */
#include "indexing/ito.h"

#include <gtest/gtest.h>

#include "indexing/indexing_fixture.h"

namespace difral::indexing {
namespace {

using testing::linesOf;
using testing::runWith;

std::string messageOf(const ItoParams& p, const RunData& run,
                      std::optional<std::string_view> folder = std::nullopt) {
  // Only a Refusal is turned into text; another exception type escapes and fails the test. Leaving
  // the folder out skips the folder check.
  try {
    makeItoFile(p, run, folder);
  } catch (const Refusal& e) {
    return e.what();
  }
  return "accepted";
}

TEST(Ito, TheDefaultsWriteTheDocumentedControlLines) {
  const InputFile file = makeItoFile(ItoParams{}, runWith(20));
  const auto lines = linesOf(file.bytes);
  // Three lines precede the 20 data lines and two close the file: the value 0.0 and the word END.
  ASSERT_EQ(lines.size(), 3u + 20u + 2u);
  EXPECT_EQ(lines[0], "Difral 2.0 - 2026-12-23 10:00:00 - quartz");
  EXPECT_EQ(lines[1],
            " 1 4+1+1-1 3.00 4.50   1.54178  0                1                      6.0000");
  // The width is checked separately because a lost blank would move every field after it.
  EXPECT_EQ(lines[1].size(), 78u);
  EXPECT_EQ(lines[2], "    0.0000       4.0       14.");
  EXPECT_EQ(lines[3], "10.0000");
  EXPECT_EQ(lines[23], "0.0");
  EXPECT_EQ(lines[24], "END");
  EXPECT_EQ(file.bytes.substr(file.bytes.size() - 10), "0.0\r\nEND\r\n");
}

TEST(Ito, FieldsWriteInTheirColumns) {
  ItoParams p;
  p.molWeight = "250";
  p.density = "1.5";
  p.range2d = "0.5";
  // Each system takes two characters, +1 when checked and -1 when not, so this gives -1+1+1.
  p.symmetry = {false, true, true};
  p.zeroError = true;
  p.testOutput = false;
  p.solutions = "9";
  const auto lines = linesOf(makeItoFile(p, runWith(25, "d /A", 0.7093)).bytes);
  // 0.5 is written as .50, without its leading zero, and padded to the five characters of its
  // field. The zero error and test output switches have changed to 1 and 0 from the default line's
  // 0 and 1.
  EXPECT_EQ(lines[1],
            " 1 9-1+1+1  .50 4.50   0.70930  1                0 250.00000   1.50000  6.0000");
}

TEST(Ito, ChecksStopWithTheirMessages) {
  // The empty folder would be refused too, so this message shows that the data type is checked
  // before the folder.
  EXPECT_EQ(messageOf({}, runWith(25, "theta"), std::string_view("")),
            "The data are as THETA. ITO does not accept theta values as input. Go in the "
            "DifralCell routine and convert them to d or 2theta. Use Data/Change data To: "
            "command.");
  EXPECT_EQ(messageOf({}, runWith(25, "E /keV")),
            "The data are as ENERGY. ITO does not accept energy values as input. Go in the "
            "DifralCell routine and convert them to d or 2theta. Use Data/Change data To: "
            "command.");
  EXPECT_EQ(messageOf({}, runWith(25), std::string_view("ab")),
            "Input the correct location of the Ito program, then try again.");
  EXPECT_EQ(messageOf({}, runWith(0)),
            "data not found...Insert data in the 4th column of the grid in DifralCell window.");
  // 19 and 20 lines stand on either side of the limit. An empty list has a message of its own and
  // does not count as too few.
  EXPECT_EQ(messageOf({}, runWith(19)), "You will need at least 20 lines for ITO....");
  EXPECT_EQ(messageOf({}, runWith(20)), "accepted");
  ItoParams fewer;
  // The limit applies to the lines sent, not to those available: 30 are present, but 19 are too
  // few.
  fewer.linesSent = "19";
  EXPECT_EQ(messageOf(fewer, runWith(30)), "You will need at least 20 lines for ITO....");
}

TEST(Ito, ValuesThatWouldShiftTheColumnsAreRefused) {
  // Width is counted after formatting. 100.00 has 6 characters for a field of 5, 12345.00000 has
  // 11 for 10, and 1000.0000 has 9 for 8. The number of solutions has a single column, so 10
  // cannot be written.
  struct Case {
    void (*change)(ItoParams&);
    std::string message;
  } cases[] = {
      {[](ItoParams& p) { p.solutions = "10"; },
       "The number of solutions to print must lie between 1 and 9 (one column in ito.inp)."},
      {[](ItoParams& p) { p.solutions = "0"; },
       "The number of solutions to print must lie between 1 and 9 (one column in ito.inp)."},
      {[](ItoParams& p) { p.range2d = "100"; },
       "The value of \"2dimensional range search\" (100.00) does not fit its field of 5 "
       "characters in ito.inp."},
      {[](ItoParams& p) { p.molWeight = "12345"; },
       "The value of \"Mol. weight\" (12345.00000) does not fit its field of 10 characters in "
       "ito.inp."},
      {[](ItoParams& p) { p.tolerance = "1000"; },
       "The value of \"Tolerance on obs/calc. lines\" (1000.0000) does not fit its field of 8 "
       "characters in ito.inp."},
  };
  for (const Case& c : cases) {
    ItoParams p;
    c.change(p);
    EXPECT_EQ(messageOf(p, runWith(25)), c.message);
  }
}

}  // namespace
}  // namespace difral::indexing
