/*
 * Checks two converters of GSAS text output. hstdmpCommand looks for the HSTDMP statement in a
 * listing and copies the table after it to _hstdmp.dat beside the listing. reflistCommand asks for
 * a reflection file, an output file and a batch number, in that order, and appends fixed-width
 * records; reflistRecords does that conversion on bytes alone, so its number rules are tested
 * without files. Both commands report their steps and their failures to the scripted user.
 */
#include "pattern/gsas_listings.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral {
namespace {

constexpr const char* kNow = "2026-12-22 09:35:20";
constexpr std::string_view kSep = "-------------------------------------------------";

struct GsasListings : ::testing::Test {
  GsasListings() { text::setNowForTests(kNow); }
  ~GsasListings() override { text::setNowForTests(std::nullopt); }

  testing::TempDir dir;
  testing::ScriptedUi ui;
  Session session;
};

// Builds a listing with the program statement on its second line and ten heading lines before the
// table. None of these headings may reach the output.
std::string listing(std::string_view table) {
  std::string bytes = " GSAS listing\r\n    Program HSTDMP Version 1\r\n";
  for (int i = 1; i <= 10; ++i) bytes += " heading " + std::to_string(i) + "\r\n";
  return bytes + std::string(table);
}

TEST_F(GsasListings, HstdmpCopiesTheTableWithoutRecordNumbersAndHeadings) {
  // The table mixes two wanted records with lines to be left out: a continued line, blank lines
  // and a page heading. The record number goes, so "      1   1  10.000" starts as " 1  10.000".
  // Record 3, which comes after the line "short", is not in the expected output.
  const auto lst = dir.write("quartz.lst", listing(" RecNo Code Theta  I(obs)\r\n"
                                                   "      1   1  10.000  152.0  150.1\n"
                                                   "       continued line\r\n"
                                                   " \r\n"
                                                   "\r\n"
                                                   " page 2 HSTDMP listing\r\n"
                                                   "      2   1  10.020  149.0  148.7\r\n"
                                                   "short\r\n"
                                                   "      3   1  10.040  160.0  161.2\r\n"));
  ui.answerFile(lst);
  hstdmpCommand(session, ui);
  const std::string path = lst.string();
  EXPECT_EQ(dir.read("_hstdmp.dat"),
            "Program HSTDMP detected in the file: " + path +
                "\r\n"
                "Theta  I(obs)    I(cal)   Incdnt      BkGnd    Weight    Chwdt  Rf1  Rf2   \r\n"
                " 1  10.000  152.0  150.1\r\n"
                " 1  10.020  149.0  148.7\r\n");
  EXPECT_EQ(
      ui.lines(),
      (std::vector<std::string>{
          std::string(kSep), "Trying to read a GSAS lst file.", "Please wait...",
          "The file is " + path,
          "Searching the lst file for \"Program HSTDMP\" statement. Please wait...", kNow,
          "Program HSTDMP detected in the file: " + path, "Data saved in the file _hstdmp.dat as: ",
          "Theta  I(obs)    I(cal)   Incdnt      BkGnd    Weight    Chwdt  Rf1  Rf2   ",
          path + " was succesfully converted to _hstdmp.dat"}));
  // The busy sign was turned on once and is off again at the end.
  EXPECT_EQ(ui.busyOn, 1);
  EXPECT_FALSE(ui.busy);
}

TEST_F(GsasListings, HstdmpNotFoundLeavesAnEmptyTableFile) {
  const auto lst = dir.write("other.lst", " Program GENLES\r\n 1 2 3\r\n");
  // This listing names another program, so the search runs to its end without a match.
  ui.answerFile(lst).answerMessage("Can not find HSTDMP data. Check the file", Answer::Ok);
  hstdmpCommand(session, ui);
  EXPECT_EQ(ui.lines().back(), "HSTDMP data not found.");
  EXPECT_EQ(ui.messages.at(0).title, "Difral2");
  ASSERT_TRUE(std::filesystem::exists(dir.file("_hstdmp.dat")));
  EXPECT_EQ(dir.read("_hstdmp.dat"), "");
  // A listing that ends among the headings goes the error-trap way.
  ui.clearReport();
  ui.answerFile(dir.write("cut.lst", " Program HSTDMP\r\n heading\r\n"))
      .answerMessage("Can not find HSTDMP data", Answer::Ok);
  hstdmpCommand(session, ui);
  EXPECT_EQ(ui.lines().back(),
            "Can not find HSTDMP data, this is an error trapping routine. Check the file");
  // The dialog titles differ between the two failures, "Difral2" and "Difral 2.0". Index 1 is
  // right because clearReport keeps the recorded messages.
  EXPECT_EQ(ui.messages.at(1).title, "Difral 2.0");
  EXPECT_TRUE(ui.finished());
}

TEST_F(GsasListings, ReflistRecordsTakeTheEighthAndNinthNumbers) {
  // `cutShort` tells that the input ended inside a record; `out` then holds the records completed
  // before it.
  struct Case {
    std::string in;
    long batch;
    std::string out;
    bool cutShort;
  } cases[] = {
      {"1 2 3 0 0 0 0 84.6 2.2 0 0\r\n", 7, "   1   2   3     85.      2.   7\r\n", false},
      {"-1 0 2.5 9 9 9 9 1234567 0.5 9 9\r\n", 1, "  -1   0   21234567.      1.   1\r\n", false},
      {"1 0 0 0 0 0 0 1234.5678 1E-05 0 0\r\n", 2, "   1   0   0   1235.      0.   2\r\n", false},
      {"1 1 1 0 0 0 0 5 1 0 0\r\n0 0 0\r\n2 2 2 0 0 0 0 6 1 0 0\r\n\r\n \r\n", 3,
       "   1   1   1      5.      1.   3\r\n   0   0   0      0.      0.   0\r\n"
       "   2   2   2      6.      1.   0\r\n",
       false},
      {"1 1 1 0 0 0 0 5 1 0 0\r\n2 2 2 0 0\r\n", 4, "   1   1   1      5.      1.   4\r\n", true},
  };
  for (const auto& c : cases) {
    const auto r = reflistRecords(c.in, c.batch);
    EXPECT_EQ(r.bytes, c.out) << c.in;
    EXPECT_EQ(r.cutShort, c.cutShort) << c.in;
  }
}

TEST_F(GsasListings, ReflistAppendsToTheChosenFileEachRun) {
  const auto rfl = dir.write("a.rfl", "1 2 3 0 0 0 0 84.6 2.2 0 0\r\n");
  // The same input goes twice to the same output file. The empty answer stands for batch 0, as the
  // second record shows.
  for (const char* batch : {"5", ""}) {
    ui.clearReport();
    ui.answerFile(rfl).answerFile(dir.file("out.hkl")).answerInput("Batch number for Shelx", batch);
    reflistCommand(session, ui);
  }
  EXPECT_EQ(dir.read("out.hkl"),
            "   1   2   3     85.      2.   5\r\n   1   2   3     85.      2.   0\r\n");
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{
                std::string(kSep), "Trying to read a GSAS Reflection file.", "Please wait...",
                "Warning: the file must be saved with the option R/ascii in Reflist program",
                "Intended output: h, k, l, Fosq, esd(Fosq) and a batch number.",
                "The output format is for Shelx .hkl file", "The file is " + rfl.string(),
                "The output file is " + dir.file("out.hkl").string(),
                "If the file exists the data will be merged.",
                rfl.string() + " was succesfully converted.", kNow}));
  const FileChoice& save = ui.fileChoices.at(1);
  EXPECT_EQ(save.mode, FileChoice::Mode::Save);
  EXPECT_EQ(save.title, "Difral 2.0 - Output file");
  ASSERT_EQ(save.filters.size(), 1u);
  EXPECT_EQ(save.filters[0].pattern, "*.*");
  EXPECT_EQ(ui.prompts.at(0).defaultText, "");
  EXPECT_FALSE(ui.busy);

  // A record cut short keeps the records before it and ends in the error trap.
  ui.clearReport();
  // The second record has two numbers only. The first is still appended to what the runs above
  // left in out.hkl.
  ui.answerFile(dir.write("b.rfl", "4 4 4 0 0 0 0 1 1 0 0\r\n5 5\r\n"))
      .answerFile(dir.file("out.hkl"))
      .answerInput("Batch number for Shelx", "2");
  reflistCommand(session, ui);
  const auto lines = ui.lines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"Here is an error trap routine... ",
                                      "Probably finished the job..."}));
  // A record is 32 characters and CR LF, 34 bytes, so the two from the earlier runs take 68 and
  // the new one starts there.
  EXPECT_EQ(dir.read("out.hkl").substr(68), "   4   4   4      1.      1.   2\r\n");
}

}  // namespace
}  // namespace difral
