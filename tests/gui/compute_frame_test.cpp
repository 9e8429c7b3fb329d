/*
 * Tests the frame that converts between a spacing d and a diffraction angle for a chosen
 * wavelength. The fixture fixes the clock, points the settings at a temporary directory, then
 * builds, loads and shows a real MainWindow and borrows its frame. Tests act through the menu
 * item, key clicks or the frame's own handler and read the text boxes. The expected numbers follow
 * Bragg's law with the angle box holding 2 theta: 2 * asin(1.54178 / (2 * 3.34)) is 26.68899
 * degrees.
 */
#include "gui/compute_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "gui/main_window.h"
#include "support/temp_dir.h"
#include "text/clock.h"

namespace difral::gui {
namespace {

struct ComputeFrameTest : ::testing::Test {
  ComputeFrameTest() {
    // The clock and the settings path are set before the window exists, so that they are in place
    // while it is built and loaded.
    text::setNowForTests("2026-12-22 09:35:20");
    session.settingsFile = dir.file("_DflInternalData.txt");
    window = std::make_unique<MainWindow>(session);
    window->load();
    window->show();
    frame = window->computeFrame();
  }
  // Drops the fixed time, which would otherwise carry over into later tests of the same process.
  ~ComputeFrameTest() override { text::setNowForTests(std::nullopt); }

  // Members are destroyed in reverse order, so the window goes before the session and the
  // directory that holds its settings file.
  testing::TempDir dir;
  Session session;
  std::unique_ptr<MainWindow> window;
  ComputeFrame* frame = nullptr;
};

TEST_F(ComputeFrameTest, StartsHiddenOnTheFirstRadiation) {
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->objectName(), "FrameCompute");
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(frame->toolTip(), "Choose wavelength and input either d or angle.");
  EXPECT_EQ(frame->radiationList()->count(), 25);
  EXPECT_EQ(frame->radiationList()->currentIndex(), 0);
  EXPECT_EQ(frame->radiationList()->currentText(), "Cu -K alpha");
  EXPECT_EQ(frame->radiationList()->itemText(24), "Other...");
  EXPECT_EQ(frame->radiationList()->toolTip(), "Select radiation");
  EXPECT_FALSE(frame->radiationList()->isEditable());
  EXPECT_EQ(frame->wavelengthBox()->text(), "1.54178");
}

TEST_F(ComputeFrameTest, TheMenuItemShowsTheFrameAndHidesTheReportPad) {
  QAction* item = window->action("mnuCompute");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "&Compute &d/angle");
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(window->padView()->isVisible());
  EXPECT_FALSE(window->action("mnuShowReport")->isChecked());
  EXPECT_EQ(frame->geometry().topLeft(), QPoint(0, 0));
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(frame->isVisible());
  EXPECT_FALSE(window->padView()->isVisible());  // hiding the frame does not bring the pad back
}

TEST_F(ComputeFrameTest, TypingConvertsBetweenDAndTheAngle) {
  window->action("mnuCompute")->trigger();
  QTest::keyClicks(frame->dBox(), "3.34");
  EXPECT_EQ(frame->angleBox()->text(), "26.68899");
  // Both boxes are emptied so that the d read afterwards can only come from the typed angle, not
  // from the 3.34 typed before.
  frame->dBox()->clear();
  frame->angleBox()->clear();
  QTest::keyClicks(frame->angleBox(), "26.68899");
  EXPECT_EQ(frame->dBox()->text(), "3.34000");
  // An angle that is not a number empties the d box; a d of 0 empties the angle box.
  QTest::keyClicks(frame->angleBox(), "x");
  EXPECT_EQ(frame->dBox()->text(), "");
  frame->dBox()->setText("");
  QTest::keyClicks(frame->dBox(), "0");
  EXPECT_EQ(frame->angleBox()->text(), "");
}

TEST_F(ComputeFrameTest, ChoosingARadiationOrTypingAWavelength) {
  frame->dBox()->setText("3.34");
  frame->radiationList()->setCurrentIndex(16);
  // The handler is called directly, so the test does not depend on which signals setCurrentIndex
  // sends. With d at 3.34, 2 * asin(0.71073 / 6.68) gives 12.21529.
  frame->radiationChosen();
  EXPECT_EQ(frame->wavelengthBox()->text(), "0.71073");
  const QString molybdenum = frame->angleBox()->text();
  EXPECT_EQ(molybdenum, "12.21529");
  // The first key selects "Other..." and computes with the text as it stood.
  frame->wavelengthBox()->setText("1.54178");
  QTest::keyClick(frame->wavelengthBox(), '9');
  EXPECT_EQ(frame->radiationList()->currentIndex(), 24);
  EXPECT_EQ(frame->wavelengthBox()->text(), "1.541789");
  // This is the angle for 1.54178; the finished text 1.541789 would give one about 0.00016 degrees
  // larger, which five decimals would show.
  EXPECT_EQ(frame->angleBox()->text(), "26.68899");
  frame->radiationChosen();  // "Other..." keeps the typed wavelength
  EXPECT_EQ(frame->wavelengthBox()->text(), "1.541789");
}

}  // namespace
}  // namespace difral::gui
