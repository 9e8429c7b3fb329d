/*
 * Checks how the format of a pattern file is told from its name and its first bytes. detectFormat
 * takes both and gives a Detection: the format, null when undecided, and the way it was found.
 * chosenLine and undecidedMessage turn that Detection into a sentence for the user, while
 * readDetectedFile goes from a file on disk to a pattern and reports its choice to the scripted
 * user. The last test asks for the extension that goes with a writer.
 */
#include "pattern/detect.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace difral {
namespace {

// Rows settled by their content leave `how` at its default. In a row with a null id `how` is not
// looked at.
struct Case {
  const char* name;  // the file name, for its extension
  std::string head;
  const char* id;  // null: undecided
  const char* how = "content";
};

// Pads a signature with zero bytes to 600, so "RAW1.01" is followed by 593 of them. A start of
// more than 600 bytes would be cut.
std::string binaryHead(std::string_view start) {
  std::string s(start);
  s.resize(600, '\0');
  return s;
}

// Several rows are near twins. The dbws and lhpm heads share their first line, so the second must
// tell them apart. The same title and three columns give "text" as a.dat but "xye" as a.xye, where
// the extension wins over the columns.
TEST(Detect, ContentFirstThenExtensionThenColumns) {
  const Case cases[] = {
      {"a.txt", "SampleIdent,Quartz,/\r\nDataAngleRange,  10.0000,  90.0000,/\r\n", "udf"},
      {"a.txt", "; converted\r\n_FILEVERSION=1\r\n_SAMPLE='x'\r\n", "siemens"},
      {"a.txt", "SIETRONICS XRD SCAN\r\n10\r\n90\r\n0.02\r\nSCANDATA\r\n152\r\n", "cpi"},
      {"a.bin", binaryHead("V3RDPhilips"), "rd"},
      {"a.bin", binaryHead("RAW1.01"), "bruker-raw"},
      {"a.bin", binaryHead("RAW4.00"), "bruker-raw"},
      {"x.q", "Quartz\r\nBANK 1 4001 801 CONST 1000.00 2.00 0 0 ESD\r\n   152.   12.\r\n",
       "gsas-esd"},
      {"x.q", "Quartz\r\nBANK 1 4001 401 CONST 1000.00 2.00 0 0 STD\r\n   1 152\r\n", "gsas-std"},
      {"x.q", "   7.500   0.004  36.940\n   345.2   350.7   326.4\n   18.34   18.48\n", "dbws"},
      {"x.q", "   7.500   0.004  36.940\n 1 2 3 4 5 6 7 8 9 10\n", "lhpm"},
      {"x.q",
       "Quartz\nDiffrType PW3710\nAnode Cu\nMono YES\n  10.000   0.020  90.000\n  152  149\n",
       "riet7"},
      {"x.q",
       "<?xml version=\"1.0\"?>\n<xrdMeasurements xmlns=\"http://www.xrdml.com/XRDMeasurement/"
       "1.5\">\n",
       "xrdml"},
      // No content check speaks: the extension decides.
      {"a.uxd", "nothing to see\nhere\n", "siemens", "extension"},
      // Plain number columns go to the free-field readers, whatever the extension.
      {"a.dat", "10.0 152\n10.02 149\n10.04 160\n", "free-xy", "columns"},
      // Comment and header lines would read as zeros there: the text columns reader skips them.
      {"a.dat", "Title line\n10.0 152 12.3\n10.02 149 12.2\n", "text", "columns"},
      {"a.xy", "# exported\n# column_1\tcolumn_2\n22.0\t48.0\n22.02\t24.0\n", "text", "columns"},
      {"a.xy", "'Id: \"\" Anode: Cu\n7.315 -0.0231\n7.32 -0.0163\n", "text", "columns"},
      {"a.txt", "! one\r\n; two\r\nAngle Counts\r\n10 152\r\n# mid\r\n10.02 149\r\n", "text",
       "columns"},
      // Text among the numbers is not a columns file.
      {"a.zzz", "# head\n10 152\n10.02 149\nEnd of data\n10.04 160\n", nullptr},
      {"a.xye", "Title line\n10.0 152 12.3\n10.02 149 12.2\n", "xye", "extension"},
      // Undecided: several readers take ".dat" and the content says nothing.
      {"a.dat", "some words\nand more words\n", nullptr},
      {"a.zzz", "some words\nand more words\n", nullptr},
  };
  for (const Case& c : cases) {
    // The inner parentheses make a std::string first; without them two plain char pointers would
    // be added, which does not compile. A head shorter than 30 characters is shown whole.
    SCOPED_TRACE(c.name + (": " + c.head.substr(0, 30)));
    const Detection d = detectFormat(c.name, c.head);
    // The row ends here, as both the id and the format are null and the checks below use them.
    if (!c.id) {
      EXPECT_EQ(d.format, nullptr);
      continue;
    }
    // A null format here ends the whole test, not just this row, since the next lines dereference
    // it.
    ASSERT_NE(d.format, nullptr);
    EXPECT_EQ(d.format->id, c.id);
    EXPECT_EQ(d.how, c.how);
  }
}

TEST(Detect, MessagesNameTheChoiceOrTheCandidates) {
  const Detection udf = detectFormat("a.udf", "SampleIdent,Quartz,/\r\n");
  EXPECT_EQ(chosenLine(udf), "read as Philips UDF");
  const Detection dat = detectFormat("/data/a.dat", "some words\nmore words\n");
  // The path is passed with its folder, yet the message must name only a.dat.
  const std::string message = undecidedMessage("/data/a.dat", dat);
  EXPECT_TRUE(message.starts_with("The format of a.dat cannot be told apart: it may be "))
      << message;
  // Each candidate is looked for on its own, so their order in the message is free.
  for (const char* id : {"(dbws)", "(riet7)", "(lhpm)", "(rigaku-dat)"})
    EXPECT_NE(message.find(id), std::string::npos) << message;
  EXPECT_EQ(undecidedMessage("b.zzz", detectFormat("b.zzz", "words\nwords\n")),
            "The format of b.zzz is unknown: no reader recognises its content or its extension.");
}

TEST(Detect, ReadDetectedFileSaysWhatItChoseAndKeepsTheFormatName) {
  testing::TempDir dir;
  // From 10.00 to 10.04 by 0.02 makes 3 points, which agrees with the three counts after RawScan.
  const auto path = dir.write("scan.txt",
                              "SampleIdent,Quartz,/\r\nDataAngleRange,  10.0000,  10.0400,/\r\n"
                              "ScanStepSize,   0.020,/\r\nRawScan\r\n  152,  149,  160/\r\n");
  testing::ScriptedUi ui;
  Session session;
  const FormatInfo* chosen = nullptr;
  const auto p = readDetectedFile(path, session, ui, &chosen);
  ASSERT_TRUE(p.has_value()) << ui.reportText();
  EXPECT_EQ(chosen->id, "udf");
  EXPECT_NE(ui.reportText().find("scan.txt: read as Philips UDF"), std::string::npos);
  EXPECT_EQ(p->nPoints, 3);
  EXPECT_EQ(p->measurement.sourceFormat, "Philips UDF");

  // A second scripted user keeps the report of the successful read out of this search. The
  // argument for the chosen format is left out here.
  testing::ScriptedUi undecided;
  EXPECT_FALSE(readDetectedFile(dir.write("x.dat", "a b\nc d\n"), session, undecided));
  EXPECT_NE(undecided.reportText().find("cannot be told apart"), std::string::npos);
}

TEST(Detect, WriterExtensions) {
  EXPECT_EQ(writerExtension(*findFormat("udf")), "udf");
  // Of these four formats, this is the one whose extension differs from its id.
  EXPECT_EQ(writerExtension(*findFormat("siemens")), "uxd");
  EXPECT_EQ(writerExtension(*findFormat("xy")), "xy");
  EXPECT_EQ(writerExtension(*findFormat("xrdml")), "xrdml");
}

}  // namespace
}  // namespace difral
