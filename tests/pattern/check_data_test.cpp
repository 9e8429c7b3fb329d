/*
 * Checks how missing x values, ranges and standard deviations are filled in before a pattern is
 * used. checkData works on a session and asks for a missing range through the user interface,
 * while checkPattern takes it from a callback and returns a result code. Most tests start from the
 * intensities of yOnly and set only the flags they need, since the flags decide what is kept,
 * computed or asked for. maxMean is tested on the same pattern.
 */
#include "pattern/check_data.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace difral {
namespace {

// Used both to script the answer to the message box and as the expected text of
// CheckResult::NoRange, so it must match the program's wording exactly.
constexpr const char* kRangeMessage =
    "I don't have the x data range. You have to enter the start 2 theta value and step.";

// Three points at indexes 1 to 3; index 0 is a filler. The values 4, -1 and 0 cover a positive, a
// negative and a zero intensity for the deviations.
Pattern yOnly() {
  Pattern p;
  p.allocate(3, false, true, false);
  p.yData = {0, 4, -1, 0};
  p.haveData = true;
  return p;
}

TEST(CheckData, AKnownRangeRebuildsXOnEveryCall) {
  Session session;
  session.pattern = yOnly();
  session.pattern.haveRange = true;
  session.pattern.xStart = 10;
  session.pattern.xStep = 0.5;
  testing::ScriptedUi ui;
  EXPECT_TRUE(checkData(session, ui, kCheckX));
  EXPECT_EQ(session.pattern.xData, (std::vector<double>{0, 10, 10.5, 11}));
  // The x values are filled in but not marked as present, so the range stays their source and a
  // later change of start or step takes effect.
  EXPECT_FALSE(session.pattern.haveX);
  // The deviation is the square root of the intensity, here 2 for 4. The intensities -1 and 0 get
  // 0.1 instead, which keeps the deviation above zero.
  EXPECT_EQ(session.pattern.zData, (std::vector<double>{0, 2, 0.1, 0.1}));
  EXPECT_EQ(ui.lines(), std::vector<std::string>{"Computing X values..."});
}

TEST(CheckData, ACallerWithoutStandardDeviationsLeavesThemUncomputed) {
  Session session;
  session.pattern = yOnly();
  session.pattern.haveRange = true;
  testing::ScriptedUi ui;
  EXPECT_TRUE(checkData(session, ui, {.needX = true, .needSigma = false}));
  EXPECT_EQ(session.pattern.xData.size(), 4u);
  EXPECT_TRUE(session.pattern.zData.empty());
}

TEST(CheckData, ARangePromptForXDoesNotMarkTheRangeKnown) {
  Session session;
  session.pattern = yOnly();
  testing::ScriptedUi ui;
  ui.answerMessage(kRangeMessage, Answer::Ok)
      .answerInput("Enter initial 2 theta", "5")
      .answerInput("Enter step 2 theta", "0.02");
  EXPECT_TRUE(checkData(session, ui, kCheckX));
  EXPECT_TRUE(session.pattern.haveX);
  // The answers yield x values that are kept, with the end at 5 + 2 * 0.02 = 5.04, but the range
  // itself stays unmarked.
  EXPECT_FALSE(session.pattern.haveRange);
  EXPECT_DOUBLE_EQ(session.pattern.xEnd, 5.04);
  EXPECT_EQ(ui.prompts[0].defaultText, "0");
  EXPECT_EQ(ui.prompts[1].defaultText, "0.01");
  // A writer that needs the range asks again.
  ui.answerMessage(kRangeMessage, Answer::Ok)
      .answerInput("Enter initial 2 theta", "5")
      .answerInput("Enter step 2 theta", "0.02");
  // haveX is already true, yet needRange looks at haveRange and so prompts a second time. Only
  // this call marks the range as known.
  EXPECT_TRUE(checkData(session, ui, {.needRange = true, .needX = true}));
  EXPECT_TRUE(session.pattern.haveRange);
  EXPECT_TRUE(ui.finished());
  EXPECT_EQ(ui.lines(), (std::vector<std::string>{"I don't have the X data range.",
                                                  "I don't have the X data range."}));
}

TEST(CheckData, ReadStandardDeviationsAreKept) {
  Session session;
  session.pattern = yOnly();
  session.pattern.zData = {0, 7, 8, 9};
  // This flag protects the values that were read: computed ones would start with 2, the root of 4,
  // and not 7.
  session.pattern.haveZ = true;
  testing::ScriptedUi ui;
  EXPECT_TRUE(checkData(session, ui, kCheckData));
  EXPECT_EQ(session.pattern.zData, (std::vector<double>{0, 7, 8, 9}));
}

TEST(CheckPattern, TakesTheRangeFromItsSourceWithoutAsking) {
  testing::ScriptedUi report;  // only a report sink here: nothing is asked
  Pattern p = yOnly();
  // An empty callback means there is no source for the range.
  EXPECT_EQ(checkPattern(p, kCheckX, {}, report), CheckResult::NoRange);
  // A negative start is refused. The end still follows from the values given: -1 + 2 * 0.5 = 0.
  EXPECT_EQ(checkPattern(
                p, kCheckRange,
                [] {
                  return XRange{-1, 0.5};
                },
                report),
            CheckResult::IncorrectRange);
  EXPECT_FALSE(p.haveRange);
  EXPECT_DOUBLE_EQ(p.xEnd, 0);  // an incorrect range is still taken, unmarked
  EXPECT_EQ(checkPattern(
                p, kCheckX,
                [] {
                  return XRange{10, 0.5};
                },
                report),
            CheckResult::Ready);
  EXPECT_EQ(p.xData, (std::vector<double>{0, 10, 10.5, 11}));
  EXPECT_TRUE(p.haveX);
  // One line for each of the three calls above, including the one that then got its range and
  // succeeded.
  EXPECT_EQ(report.lines(), (std::vector<std::string>{"I don't have the X data range.",
                                                      "I don't have the X data range.",
                                                      "I don't have the X data range."}));
  EXPECT_EQ(checkMessage(CheckResult::NoRange), kRangeMessage);
  Pattern empty;
  EXPECT_EQ(checkPattern(empty, kCheckData, {}, report), CheckResult::NoData);
  EXPECT_EQ(report.lines().back(), "I don't have any data...");
}

TEST(MaxMean, MaximumStartsAtZero) {
  Pattern p = yOnly();
  // The mean is (4 - 1 + 0) / 3 = 1. With only negative intensities the maximum is 0 and not -1,
  // because the search starts from zero.
  MeanMax r = maxMean(p);
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.max, 4);
  EXPECT_EQ(r.mean, 1);
  p.yData = {0, -3, -1, -2};
  EXPECT_EQ(maxMean(p).max, 0);
  // Five points would need six elements and the array has four, so the call reports failure with a
  // mean of 0.
  p.nPoints = 5;  // beyond the array
  r = maxMean(p);
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.mean, 0);
}

}  // namespace
}  // namespace difral
