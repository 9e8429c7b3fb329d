/*
 * Builds TREOR90 input files in memory and checks the keyword block that follows the title and the
 * data lines. The block is separated from the data by an empty line, so the position of a keyword
 * depends on the number of peaks. Fitting the line counts is a separate step that changes the
 * parameters and comes before the file is built. The remaining tests cover systems switched off,
 * the choice by data type, and refusals.
 */
#include "indexing/treor.h"

#include <gtest/gtest.h>

#include "indexing/indexing_fixture.h"

namespace difral::indexing {
namespace {

using testing::linesOf;
using testing::runWith;

// The keyword block after the data lines.
std::string blockOf(const TreorParams& p, const RunData& run) {
  // The block is joined with a bar after each line, so an empty line appears as a bar of its own;
  // the expected block starts with one for that reason.
  const std::string bytes = makeTreorFile(p, run).bytes;
  const auto lines = linesOf(bytes);
  std::string block;
  // One title line and one line per peak are skipped, which holds only while every peak is sent.
  for (std::size_t i = 1 + run.peaks.values.size(); i < lines.size(); ++i) block += lines[i] + "|";
  return block;
}

const std::string kDefaultBlock =
    "|CHOICE=3,|KH=4, KK=4, KL=4, KS=6, |THH=4, THK=4, THL=4, THS=4, |"
    "OH1=2, OK1=2, OL1=2, OS1=3, |OH2=2, OK2=2, OL2=2, OS2=4, |OH3=2, OK3=2, OL3=2, OS3=4, |"
    "MH1=2, MK1=2, ML1=2, MS1=3, |MH2=2, MK2=2, ML2=2, MS2=3, |MH3=2, MK3=2, ML3=2, MS3=3, |"
    "MH4=2, MK4=2, ML4=2, MS4=4, |TRIC=0,|MONOSET=0, |MONOGAM=0, |MONO=0, |SHORT=1, |USE=12, |"
    "IQ=9, |LIST=0, |SELECT=0, MERIT=10, NIX=2, |IDIV=1, |";
const std::string kDefaultEnd =
    "VOL=750,CEM=25, |D1=0.0002,SSQTL=0.05,D2=0.0004, |DENS=0,EDENS=0,MOLW=0, |END*|";

TEST(Treor, TheDefaultsWriteTheDocumentedBlockWithTheWavelengthNamed) {
  TreorParams p;
  // With 12 lines available, USE becomes 12 and IQ three less, 9. Both are text fields, as in the
  // dialog.
  fitTreorToLines(p, 12);
  EXPECT_EQ(p.useLines, "12");
  EXPECT_EQ(p.iq, "9");
  const RunData run = runWith(12);
  const std::string bytes = makeTreorFile(p, run).bytes;
  // 52 bytes are the 41 of the title, the 7 of the first value and two line ends of two bytes
  // each.
  EXPECT_EQ(bytes.substr(0, 52), "Difral 2.0 - 2026-12-23 10:00:00 - quartz\r\n10.0000\r\n");
  // Cu K alpha mean is not TREOR90's own wavelength, so the file names it.
  EXPECT_EQ(blockOf(p, run), kDefaultBlock + "WAVE=1.54178 ,|" + kDefaultEnd);
  // At this wavelength the WAVE line is left out, and the rest of the block is unchanged.
  EXPECT_EQ(blockOf(p, runWith(12, "2 theta", 1.540598)), kDefaultBlock + kDefaultEnd);
  EXPECT_EQ(blockOf(p, runWith(12, "2 theta", 0.7093)),
            kDefaultBlock + "WAVE=0.7093 ," + "|" + kDefaultEnd);
}

TEST(Treor, FewLinesKeepTheFieldsAndChoicesFollowTheDataType) {
  TreorParams p;
  // Five lines are too few to fit, so the defaults of 19 and 16 stay, and the file carries them
  // although it holds only five values.
  fitTreorToLines(p, 5);
  EXPECT_EQ(p.useLines, "19");
  EXPECT_EQ(p.iq, "16");
  const auto theta = linesOf(makeTreorFile(p, runWith(5, "theta")).bytes);
  // Index 7 follows one title line, five data lines and the empty line. CHOICE is 2 for theta, 3
  // for 2 theta and 4 for d.
  EXPECT_EQ(theta[7], "CHOICE=2,");
  EXPECT_EQ(theta[22], "USE=19, ");
  EXPECT_EQ(theta[23], "IQ=16, ");
  EXPECT_EQ(linesOf(makeTreorFile(p, runWith(5, "d /A")).bytes)[7], "CHOICE=4,");
  // An unknown label is not refused; it is written as choice 0.
  EXPECT_EQ(linesOf(makeTreorFile(p, runWith(5, "x")).bytes)[7], "CHOICE=0,");
}

TEST(Treor, UncheckedSystemsWriteTheirShortLines) {
  TreorParams p;
  p.cubic = false;
  p.tetragonal = false;
  p.orthorhombic = false;
  p.triclinic = true;
  // Index 2 is the third set, so these four numbers must appear in the MH3 line and leave its
  // neighbours at their defaults.
  p.monoclinicSets[2] = {3, 2, 1, 5};
  p.monogam = p.list = true;
  p.shortAxis = p.idiv = false;
  p.mono = "45";
  const auto lines = linesOf(makeTreorFile(p, runWith(3)).bytes);
  const std::vector<std::string> expected = {
      "",
      "CHOICE=3,",
      "KS=0,",
      "THS=0,",
      "OS1=0,",
      "MH1=2, MK1=2, ML1=2, MS1=3, ",
      "MH2=2, MK2=2, ML2=2, MS2=3, ",
      "MH3=3, MK3=2, ML3=1, MS3=5, ",
      "MH4=2, MK4=2, ML4=2, MS4=4, ",
      "MONOSET=0, ",
      "MONOGAM=1, ",
      "MONO=45, ",
      "SHORT=0, ",
      "USE=19, ",
      "IQ=16, ",
      "LIST=1, ",
  };
  // The slice starts at index 4, after the title and three data lines, and so includes the empty
  // line.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 20), expected);
  EXPECT_EQ(lines[21], "IDIV=0, ");
}

TEST(Treor, ChecksStopWithTheirMessages) {
  auto messageOf = [](const TreorParams& p, const RunData& run,
                      std::optional<std::string_view> folder = std::nullopt) -> std::string {
    try {
      makeTreorFile(p, run, folder);
    } catch (const Refusal& e) {
      return e.what();
    }
    return "accepted";
  };
  // The list is empty as well, so the folder is checked before the data. The next case passes no
  // folder and gets the message about the data.
  EXPECT_EQ(messageOf({}, runWith(0), std::string_view("c:")),
            "Input the correct location of the Ito program, then try again.");
  EXPECT_EQ(messageOf({}, runWith(0)),
            "data not found...Insert data in the 4th column of the grid in DifralCell window.");
  EXPECT_EQ(messageOf({}, runWith(8, "E /keV")),
            "The data are as ENERGY. TREOR90 does not accept energy values as input. Go in the "
            "DifralCell routine and convert them to d or 2theta. Use Data/Change data To: "
            "command.");
  TreorParams p;
  // Copied as it stands, this text would add a second keyword to the block. Requiring a number
  // keeps a field from changing other settings.
  p.mono = "0, VOL=9999";
  EXPECT_EQ(messageOf(p, runWith(8)), "The field \"max beta cell (MONO)\" must hold a number.");
  p = {};
  p.nix = "two";
  EXPECT_EQ(messageOf(p, runWith(8)),
            "The field \"max. number of not indexable lines\" must hold a number.");
  p = {};
  p.useLines = "12.5";  // rounds halves to even
  // Index 25 is one title line, eight data lines, the empty line and the fifteen keyword lines
  // before USE.
  EXPECT_EQ(linesOf(makeTreorFile(p, runWith(8)).bytes)[25], "USE=12, ");
}

}  // namespace
}  // namespace difral::indexing
