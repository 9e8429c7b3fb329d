/*
 * Runs the decimation menu command against a scripted user interface and compares its report lines
 * and output file with the expected text. The answers are queued before the call, in the order the
 * command asks: input file, output file, 2 theta limit, batch number. One test follows a complete
 * run, the other ends the command at successive questions and checks the message it leaves.
 */
#include "indexing/decimation_command.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace difral::indexing {
namespace {

TEST(DecimationCommand, AsksAndReportsAsTheMenuItemDoes) {
  testing::TempDir dir;
  testing::ScriptedUi ui;
  Session session;
  cell::Workbench wb;
  wb.panel.cellText = {"5", "5", "5", "90", "90", "90"};
  wb.panel.wavelengthText = "1.54056";
  // The first line of this format is a title that gets skipped, so one reflection remains and the
  // report says "1 lines found".
  const auto in = dir.write("in.fou", "FULLPROF\r\n   1   0   0   10.00    1.00\r\n");
  ui.answerFile(in).answerFile(dir.file("out.hkl"));
  ui.answerInput("Input 2 theta limit (degrees) : ", "0.01");
  ui.answerInput("Batch number for Shelx", "3");
  decimateCommand(ReflectionFormat::Fullprof, wb, session, ui);
  // The cube of edge 5 gives the reciprocal edge 1 / 5 = 0.2, the volume 5³ = 125 and the
  // reciprocal volume 1 / 125 = 0.008.
  const std::vector<std::string> expected = {
      std::string(49, '-'),
      "Direct and reciprocal values of the parameters:",
      "  5.0000           0.2000  ",
      "  5.0000           0.2000  ",
      "  5.0000           0.2000  ",
      " 90.0000          90.0000  ",
      " 90.0000          90.0000  ",
      " 90.0000          90.0000  ",
      "125.0000           0.0080  ",
      std::string(49, '-'),
      "Trying to read and \"decimate\" a Fullprof fou file.",
      "Please wait...",
      "Intended output: h, k, l, Fosq, esd(Fosq) ",
      "The output format is for Shelx .hkl file",
      "The file is " + in.string(),
      "The output file is " + dir.file("out.hkl").string(),
      "If the file exists the data will be merged.",
      "the first line in .fou file ignored...",
      "1 lines found...",
      "0 lines discarded...",
  };
  EXPECT_EQ(ui.lines(), expected);
  // The input line has no batch, so the 3 comes from the last answer. The all-zero record closes
  // the list.
  EXPECT_EQ(dir.read("out.hkl"),
            "   1   0   0     10.      1.   3\r\n   0   0   0      0.      0.   0\r\n");
  EXPECT_EQ(ui.prompts[0].defaultText, "0.01");
  EXPECT_TRUE(ui.finished());
}

TEST(DecimationCommand, FailuresBeforeTheReadingEndInTheReportPad) {
  testing::TempDir dir;
  Session session;
  cell::Workbench wb;
  wb.panel.cellText = {"5", "5", "5", "0", "90", "90"};
  {
    testing::ScriptedUi ui;
    decimateCommand(ReflectionFormat::Shelx, wb, session, ui);
    // No answers are queued, as the zero angle ends the command before its first question.
    EXPECT_EQ(ui.lines(), std::vector<std::string>{"Incorrect cell parameters. Try again."});
  }
  wb.panel.cellText[3] = "90";
  // An empty width stands for a cancelled question, which ends with the same message as a value
  // that is too small.
  struct Case {
    std::optional<std::string> width;
    std::string last;
  } cases[] = {{"0.001", "Incorrect value, try again..."},
               {std::nullopt, "Incorrect value, try again..."}};
  for (const Case& c : cases) {
    testing::ScriptedUi ui;
    ui.answerFile(dir.write("in.hkl", "")).answerFile(dir.file("out.hkl"));
    ui.answerInput("Input 2 theta limit (degrees) : ", c.width);
    decimateCommand(ReflectionFormat::Shelx, wb, session, ui);
    EXPECT_EQ(ui.lines().back(), c.last);
    // A refused width leaves no output file behind. Both cases share the folder, so a file from
    // the first would also show up in the second.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.hkl")));
  }
  testing::ScriptedUi ui;
  // Cancelling the input file ends the command, so nothing is queued for the output file or the
  // limit.
  ui.answerFile(std::nullopt);
  decimateCommand(ReflectionFormat::Gsas, wb, session, ui);
  EXPECT_EQ(ui.lines().back(), "Input file: operation cancelled");
}

}  // namespace
}  // namespace difral::indexing
