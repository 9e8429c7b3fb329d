/*
 * Checks the look of the about box and the splash window, and which input closes the about box.
 * The fixture shows a main window and opens the box with showAboutBox; the tests then send mouse
 * and key events with QTest and let Qt process pending events before looking at the result. A
 * closed box is expected to be deleted, so it is held in a QPointer, which turns null when that
 * happens.
 */
#include "gui/about_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "gui/splash.h"

namespace difral::gui {
namespace {

struct AboutBoxTest : ::testing::Test {
  AboutBoxTest() {
    main.show();
    box = showAboutBox(&main);
  }
  // If the box has already been deleted, the QPointer is null and the delete does nothing.
  // Otherwise the box goes here, before the main window member is destroyed.
  ~AboutBoxTest() override { delete box.data(); }

  QWidget main;
  QPointer<AboutBox> box;
};

TEST_F(AboutBoxTest, ShowsItsTextsAndLeavesTheMainWindowUsable) {
  EXPECT_EQ(box->windowTitle(), "About...");
  EXPECT_EQ(box->label(3)->text(), "Difral 2.0");
  EXPECT_EQ(box->label(1)->text(), "version E.1999-03-03");
  EXPECT_EQ(box->label(2)->text(), kAboutCredits);
  EXPECT_EQ(box->icon()->toolTip(), "Tools for X-ray diffraction.");
  EXPECT_FALSE(box->icon()->pixmap().isNull());
  EXPECT_FALSE(box->isModal());
  // No buttons in the title bar, no close box, no place in the task bar.
  const Qt::WindowFlags flags = box->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
  // The mask strips the hint bits and leaves the window type, which must equal Qt::Tool as a
  // whole; testFlag would also accept types that contain its bits.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
}

TEST_F(AboutBoxTest, CtrlAltRightPressOnTheIconChangesTheCredits) {
  QTest::mousePress(box->icon(), Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
  QApplication::processEvents();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->label(2)->text(), "This version was compiled for my homepage...\nfeb 99...");
}

// Every other press on the icon, a click on any label, and Escape close the box.
TEST_F(AboutBoxTest, OtherPressesLabelsAndEscapeClose) {
  struct Case {
    const char* what;
    std::function<void(AboutBox&)> act;
  };
  const std::vector<Case> cases = {
      {"plain right press", [](AboutBox& b) { QTest::mousePress(b.icon(), Qt::RightButton); }},
      {"left press", [](AboutBox& b) { QTest::mousePress(b.icon(), Qt::LeftButton); }},
      {"Ctrl+Alt+Shift right press",
       [](AboutBox& b) {
         // Shift added to Ctrl+Alt makes this an ordinary press that closes the box, so the
         // modifiers have to match exactly.
         QTest::mousePress(b.icon(), Qt::RightButton,
                           Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
       }},
      {"click on the title", [](AboutBox& b) { QTest::mousePress(b.label(3), Qt::LeftButton); }},
      {"click on the version", [](AboutBox& b) { QTest::mousePress(b.label(1), Qt::LeftButton); }},
      {"right click on the credits",
       [](AboutBox& b) { QTest::mousePress(b.label(2), Qt::RightButton); }},
      {"Escape", [](AboutBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    // Hidden first, so that the visibility check at the end proves that the main window was
    // brought back and not merely left showing.
    main.hide();
    QPointer<AboutBox> open = showAboutBox(&main);
    c.act(*open);
    QApplication::processEvents();
    // A deferred deletion waits as a posted event, which processEvents called outside an event
    // loop does not deliver. Sending these events by hand completes the deletion, without which
    // the QPointer would still be set.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull()) << c.what;
    EXPECT_TRUE(main.isVisible()) << c.what;
  }
}

TEST(SplashWindow, LayoutTextsAndColours) {
  SplashWindow splash;
  EXPECT_EQ(splash.objectName(), "frmSplash");
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
  struct Label {
    const char* name;
    const char* text;
    double points;
    bool bold;
  };
  for (const Label& l : {Label{"lblProductName", "Difral 2", 18, true},
                         Label{"lblSubtitle", "X rays data Management and Analysis System", 9.75,
                               true},
                         Label{"lblVersion", "v. E 3-3-99", 9, false}}) {
    auto* label = splash.findChild<QLabel*>(l.name);
    ASSERT_NE(label, nullptr) << l.name;
    EXPECT_EQ(label->text(), l.text);
    EXPECT_EQ(label->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), l.points) << l.name;
    EXPECT_EQ(label->font().bold(), l.bold) << l.name;
    // The red is looked for in the style sheet text, so a colour set through the palette alone
    // would fail here.
    EXPECT_TRUE(label->styleSheet().contains("#ff0000")) << l.name;
  }
  EXPECT_TRUE(splash.findChild<QLabel*>("lblVersion")->alignment().testFlag(Qt::AlignRight));
  auto* credits = splash.findChild<QLabel*>("lblCredits");
  ASSERT_NE(credits, nullptr);
  EXPECT_FALSE(credits->text().isEmpty());
  EXPECT_TRUE(credits->alignment().testFlag(Qt::AlignHCenter));
}

}  // namespace
}  // namespace difral::gui
