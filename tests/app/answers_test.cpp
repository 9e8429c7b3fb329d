/*
 * Checks how an input box answer becomes a single or a whole number. The optional forms give
 * nothing for an unusable answer, while the asking forms throw.
 */
#include "app/answers.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace difral {
namespace {

TEST(Answers, ReadTheWholeTextAsOneFiniteNumber) {
  struct Case {
    std::optional<std::string> answer;
    std::optional<float> single;
    std::optional<long> whole;
  };
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 1e39 is past the largest float,
  // about 3.4e38; 3e9 fits a float but is past 2147483647, the largest whole number accepted here.
  const Case cases[] = {
      {"12.5", 12.5f, 12},
      {" 3 ", 3.0f, 3},
      {"2.5", 2.5f, 2},
      {"3.5", 3.5f, 4},
      {"-1.5", -1.5f, -2},
      {"", {}, {}},
      {std::nullopt, {}, {}},
      {"abc", {}, {}},
      {"1e39", {}, {}},
      {"3e9", 3e9f, {}},
      {"2147483647", 2147483647.0f, 2147483647L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<cancelled>"));
    EXPECT_EQ(answerAsSingle(c.answer), c.single);
    EXPECT_EQ(answerAsInteger(c.answer), c.whole);
  }
}

TEST(Answers, AskFormsThrowWhereTheOptionalFormsGiveNothing) {
  testing::ScriptedUi ui;
  // Answers queued under one key are used up in this order.
  ui.answerInput("n", "7.5").answerInput("n", std::nullopt).answerInput("n", "x");
  ui.answerInput("f", "1e39").answerInput("f", "0.25");
  EXPECT_EQ(askWhole(ui, "n", "1"), 8);
  EXPECT_THROW(askWhole(ui, "n", "1"), NotANumber);
  EXPECT_THROW(askWhole(ui, "n", "1"), NotANumber);
  EXPECT_THROW(askSingle(ui, "f", "1"), std::range_error);
  EXPECT_EQ(askSingle(ui, "f", "1"), 0.25f);
  EXPECT_TRUE(ui.finished());
  EXPECT_EQ(ui.prompts.front().title, kProgramName);
  EXPECT_THROW(roundWhole(3e9), std::range_error);
}

}  // namespace
}  // namespace difral
