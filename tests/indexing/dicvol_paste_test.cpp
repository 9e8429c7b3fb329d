/*
 * Checks the parser of pasted DICVOL results alone, then the whole paste command, which asks for
 * consent, reads the clipboard text and fills the workbench grid. The command runs against a
 * scripted user interface: answers are queued before each call and the messages shown are
 * inspected afterwards. The pastes of the second test share one workbench, so each starts from the
 * grid the previous one left.
 */
#include "indexing/dicvol_paste.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace difral::indexing {
namespace {

const std::string kQuestion =
    "First, you must copy the results in the Clipboard (mark text, Ctrl+C). \r\nYou will loose "
    "any data you have now in the grid.\r\nProceed ?";

TEST(DicvolPaste, ReadsFixedColumnsSkipsZeroValuesAndStopsAtTheFirstEmptyLine) {
  for (const char* end : {"\r\n", "\r", "\n"}) {
    // The indices take three fields of four characters, so the value begins at character 13. The
    // heading and the 0.0000 line give no row, and the empty line ends the reading before 2 0 0 is
    // reached, which leaves two rows.
    const std::string text = std::string("  H   K   L   DOBS      DCAL") + end +
                             "   1   0   0   4.2555   4.2549" + end + "   1   1   0   0.0000" +
                             end + "  -1   1   1   2.4567891234" + end + end +
                             "   2   0   0   2.1000" + end;
    const PasteResult r = parseDicvolResults(text);
    ASSERT_EQ(r.rows.size(), 2u) << "line end " << int(end[0]);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.rows[0].h, 1);
    EXPECT_EQ(r.rows[0].value, "4.2555");
    EXPECT_EQ(r.rows[1].h, -1);
    EXPECT_EQ(r.rows[1].l, 1);
    EXPECT_EQ(r.rows[1].value, "2.4567");  // characters 13-21 only
  }
}

TEST(DicvolPaste, TheGridIsFilledOnlyWhenALineWasRead) {
  cell::Workbench wb;
  wb.dataGrid.setText(1, cell::kColValue, "9.99");
  testing::ScriptedUi ui;
  ui.answerMessage(kQuestion, Answer::Yes);
  ui.answerMessage(std::string(kPasteError), Answer::Ok);
  ui.clipboard = "Dear colleague,\nplease find the results attached.\n";
  pasteDicvolResults(wb, ui);
  EXPECT_EQ(wb.dataGrid.text(1, cell::kColValue), "9.99");
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
  EXPECT_EQ(ui.messages[0].defaultAnswer, Answer::No);
  EXPECT_EQ(ui.messages[0].title, "Difral 2.0");
  EXPECT_EQ(ui.messages[1].text, " Error: Clipboard empty, something else ?");

  ui.answerMessage(kQuestion, Answer::Yes);
  ui.answerMessage(std::string(kPasteError), Answer::Ok);
  // The x in the second line stops the paste with the error message, but the line already read is
  // kept: row 1 holds 4.2555, and the valid third line never arrives in row 2.
  ui.clipboard = "   1   0   0   4.2555\r\n   x   1   0   3.0000\r\n   1   1   1   2.0000\r\n";
  pasteDicvolResults(wb, ui);
  EXPECT_EQ(wb.dataGrid.rows(), 300);
  EXPECT_EQ(wb.dataGrid.text(1, cell::kColH), "1");
  EXPECT_EQ(wb.dataGrid.text(1, cell::kColValue), "4.2555");
  EXPECT_EQ(wb.dataGrid.text(2, cell::kColValue), "");
  EXPECT_EQ(ui.messages.back().text, " Error: Clipboard empty, something else ?");

  ui.answerMessage(kQuestion, Answer::No);
  // This line would parse, so an unchanged grid can only come from the answer No.
  ui.clipboard = "   2   0   0   1.0000\r\n";
  pasteDicvolResults(wb, ui);
  EXPECT_EQ(wb.dataGrid.text(1, cell::kColValue), "4.2555");
  EXPECT_TRUE(ui.finished());
}

}  // namespace
}  // namespace difral::indexing
