/*
 * Drives the graph window through its menu items, wheel and mouse events and dialogs, on a made-up
 * pattern with a single peak. The fixture builds a session and a main window for each test; the
 * test then opens the graph window from the main window's menu and reads the result from the
 * chart, the window state and the check marks. A dialog holds up the call that opens it, so its
 * answer is queued before the action is triggered. Processing ends up in the shared session or the
 * window's state, and closing the window can ask whether processed data replace the raw pattern.
 */
#include "gui/graph_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "gui/graph_chart.h"
#include "gui/main_window.h"
#include "gui/modal.h"
#include "gui/twips.h"
#include "support/temp_dir.h"

namespace difral::gui {
namespace {

// Answers the next input boxes, one after the other.
void answerInputs(QStringList texts) {
  // Ends the chain: once the last text is used, no further handler is left waiting for a dialog.
  if (texts.isEmpty()) return;
  // The handler owns a copy of the list, and is mutable because takeFirst shortens that copy.
  testing::whenModalShows([texts](QWidget* w) mutable {
    if (auto* box = qobject_cast<QInputDialog*>(w)) {
      box->setTextValue(texts.takeFirst());
      box->accept();
      // Queues the rest only after this box is accepted, so each box gets one text. With {"2",
      // "0.2"} the first box gets 2, the next call holds {"0.2"}, and the last one is empty and
      // returns.
      answerInputs(texts);
    }
  });
}

// Fills the pattern by hand instead of reading a file, so the tests know its exact shape: a
// Gaussian of height 900 on a flat background of 80.
struct GraphWindowTest : ::testing::Test {
  GraphWindowTest() {
    session.settingsFile = dir.file("_DflInternalData.txt");
    Pattern& p = session.pattern;
    p.allocate(500, true, true, false);
    // Points count from 1. X runs from 20.00 at point 1 to 29.98 at point 500, and the peak's top
    // is at 24, which is point 201: 20 + 0.02 * 200. There y is 80 + 900 = 980.
    for (long i = 1; i <= 500; ++i) {
      p.xData[i] = 20 + 0.02 * static_cast<double>(i - 1);
      const double d = (p.xData[i] - 24) / 0.08;
      p.yData[i] = 80 + 900 * std::exp(-0.5 * d * d);
    }
    // Nothing was read from a file, so the flags that mark X and intensities as present are set
    // here, before the main window gets the session.
    p.haveX = p.haveData = true;
    main = std::make_unique<MainWindow>(session);
    main->show();
  }

  // Opens the window the way a user does, then searches the application's top-level widgets for
  // it, as the menu action returns nothing. Gives null when no graph window is visible, so callers
  // assert the result first.
  GraphWindow* openWindow() {
    for (QAction* a : main->menuActions())
      if (a->text() == "&Graphic ") a->trigger();
    QApplication::processEvents();
    // The list also holds hidden windows, hence the visibility check.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* g = qobject_cast<GraphWindow*>(w); g && g->isVisible()) return g;
    return nullptr;
  }

  // The caption must match to the letter, trailing spaces and ampersands included; otherwise the
  // result is null and the caller's next call through it crashes.
  QAction* find(GraphWindow* g, const QString& caption) {
    for (QAction* a : g->menuActions())
      if (a->text() == caption) return a;
    return nullptr;
  }

  // Members are destroyed in reverse order: the main window goes first, then the session it was
  // built on, and the folder with the settings file last.
  testing::TempDir dir;
  Session session;
  std::unique_ptr<MainWindow> main;
};

TEST_F(GraphWindowTest, OpensOnTheLoadedPatternAndClosesBackToTheMainWindow) {
  GraphWindow* g = openWindow();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->windowTitle(), "Graph");
  EXPECT_FALSE(main->isVisible());
  // The fixture sets haveX and haveData but not haveRange, which has to be true once the window is
  // open.
  EXPECT_TRUE(session.pattern.haveRange);
  EXPECT_EQ(g->chart().shownSeries(), 1);
  EXPECT_EQ(g->chart().graph(0)->data()->size(), 500);
  EXPECT_EQ(g->chart().graph(0)->name(), "raw data");
  EXPECT_EQ(g->chart().graph(0)->pen().color(), QColor(255, 0, 0));
  EXPECT_EQ(g->width(), twipsToPixels(9960));

  // Grabbing renders the window into an image, so the painting code runs too.
  QImage shot = g->grab().toImage();
  EXPECT_FALSE(shot.isNull());

  // Nothing was processed, so no answer is queued for a question on closing.
  g->close();
  QApplication::processEvents();
  EXPECT_TRUE(main->isVisible());
}

TEST_F(GraphWindowTest, MenusInOrderWithTheirStartingState) {
  GraphWindow* g = openWindow();
  ASSERT_TRUE(g);
  QStringList bar;
  // Captions are joined into one string so that a failure shows the whole order at once. Hidden
  // entries count as well: the Set Point item is listed here although it is invisible at the
  // start.
  for (QAction* a : g->menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar.join("|"), (QStringList{"&File", "&Data treatment",
                                        "&Active subset:", "&Set Point: 1<ALT+S>", "&Done <ALT+D>"}
                                .join("|")));
  QStringList all;
  for (QAction* a : g->menuActions()) all << (a->isSeparator() ? "-" : a->text());
  const QStringList expected = {"&File",
                                "Refresh graphic",
                                "-",
                                "General Options ",
                                "Customize graph",
                                "Export ",
                                "-",
                                "Close",
                                "&Data treatment",
                                "Smooth",
                                "Savitzky-Golay (parabola)",
                                "-",
                                "Adjacent averaging",
                                "Moving-Window",
                                "Remove background",
                                "Automatic mode ",
                                "Manual mode ",
                                "Remove K alpha 2 ",
                                "-",
                                "Find peaks",
                                "Add peaks ",
                                "Export peaks to ",
                                "UnitCell window (this program)",
                                "-",
                                "Ascii file <2theta values, weight>",
                                "Show experimental peaks",
                                "Show simulated peaks (for a given cell)",
                                "-",
                                "Apply Intensity correction factor",
                                "Add a constant to Intensity ",
                                "Apply zero correction (2 theta)",
                                "&Active subset:",
                                "Raw data",
                                "Smoothed data",
                                "Background stripped",
                                "K alpha 2 stripped",
                                "&Set Point: 1<ALT+S>",
                                "&Done <ALT+D>"};
  EXPECT_EQ(all.join("|"), expected.join("|"));
  EXPECT_FALSE(g->action("setPoint")->isVisible());
  // Menus are looked up by their path without ampersands. This one stays disabled until peaks are
  // found.
  EXPECT_FALSE(g->menu("Data treatment > Export peaks to ")->isEnabled());
  EXPECT_TRUE(find(g, "Show experimental peaks")->isChecked());
  EXPECT_TRUE(find(g, "Raw data")->isChecked());
  EXPECT_FALSE(find(g, "Smoothed data")->isEnabled());
  // The main window links the workbench from the start, before it was ever opened.
  ASSERT_TRUE(main->windowLink().exportPeaksToUnitCell);
  EXPECT_TRUE(find(g, "UnitCell window (this program)")->isEnabled());

  // Smoothing makes the new subset available but does not select it: the raw data stay active
  // until the user picks the other item.
  find(g, "Savitzky-Golay (parabola)")->trigger();
  EXPECT_TRUE(find(g, "Smoothed data")->isEnabled());
  EXPECT_FALSE(find(g, "Smoothed data")->isChecked());
  EXPECT_EQ(g->chart().shownSeries(), 3);
  EXPECT_EQ(g->chart().graph(2)->pen().color(), QColor(192, 192, 192));
  EXPECT_FALSE(find(g, "Add a constant to Intensity ")->isEnabled());
  find(g, "Smoothed data")->trigger();
  EXPECT_TRUE(find(g, "Smoothed data")->isChecked());
  EXPECT_FALSE(find(g, "Raw data")->isChecked());

  QString question;
  // Queued before close(), since the question appears inside that call. It names the subset active
  // at that moment, here the smoothed data.
  testing::clickMessageButton(QMessageBox::No, &question);
  g->close();
  QApplication::processEvents();
  EXPECT_EQ(question, "Replace raw data with: Smoothed data ?");
}

TEST_F(GraphWindowTest, TheTitleNamesTheFileAndTheActiveSubsetIsTheMenusOneChoice) {
  // The full path is stored, but the title shows only its last part.
  session.inputFileName = (dir.path() / "silicon.xy").string();
  GraphWindow* g = openWindow();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->windowTitle(), "Graph - silicon.xy");
  QAction* raw = find(g, "Raw data");
  ASSERT_TRUE(raw->actionGroup());
  // The four subsets share one action group, which is what keeps a single check mark among them.
  EXPECT_EQ(raw->actionGroup()->checkedAction(), raw);
  EXPECT_EQ(raw->actionGroup()->actions().size(), 4);
  // After a smoothing, choosing its subset moves the check mark.
  answerInputs({"2"});
  find(g, "Adjacent averaging")->trigger();
  QApplication::processEvents();
  QAction* smoothed = find(g, "Smoothed data");
  ASSERT_TRUE(smoothed->isEnabled());
  smoothed->trigger();
  EXPECT_TRUE(smoothed->isChecked());
  EXPECT_FALSE(raw->isChecked());
  EXPECT_EQ(g->state().activeSubset, Subset::Smoothed);
  testing::clickMessageButton(QMessageBox::No);  // the processed data are not kept
  g->close();
}

TEST_F(GraphWindowTest, TheWheelOverAnAxisZoomsThatAxisAndCtrlDragZoomsIntoABox) {
  GraphWindow* g = openWindow();
  ASSERT_TRUE(g);
  GraphChart& chart = g->chart();
  // A fixed size and a replot settle the layout before the plot rectangle is read; the positions
  // below are all derived from it.
  chart.resize(600, 400);
  chart.replot();
  QApplication::processEvents();
  const QRect plot = chart.axisRect()->rect();
  // Sends one wheel notch (an angle delta of 120) at a position inside the chart widget.
  auto wheelAt = [&chart](QPointF at) {
    QWheelEvent wheel(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &wheel);
  };
  const QCPRange x0 = chart.xAxis->range(), y0 = chart.yAxis->range();
  // Ten pixels below the plot area, so outside it. Only the X range may shrink; the Y range must
  // stay exactly equal.
  wheelAt(QPointF(plot.center().x(), plot.bottom() + 10));  // over the X axis
  EXPECT_LT(chart.xAxis->range().size(), x0.size());
  EXPECT_EQ(chart.yAxis->range(), y0);
  const QCPRange x1 = chart.xAxis->range();
  wheelAt(QPointF(plot.left() - 10, plot.center().y()));  // over the Y axis
  EXPECT_LT(chart.yAxis->range().size(), y0.size());
  EXPECT_EQ(chart.xAxis->range(), x1);

  // Ctrl+drag from a quarter to a half of the plot's width zooms X to that stretch.
  chart.fullView();
  const QPointF from(plot.left() + plot.width() / 4.0, plot.top() + 20);
  const QPointF to(plot.left() + plot.width() / 2.0, plot.bottom() - 20);
  // The expected limits are computed before the drag, because the zoom changes which coordinate
  // each pixel stands for.
  const double xFrom = chart.xAxis->pixelToCoord(from.x()), xTo = chart.xAxis->pixelToCoord(to.x());
  QMouseEvent press(QEvent::MouseButtonPress, from, chart.mapToGlobal(from), Qt::LeftButton,
                    Qt::LeftButton, Qt::ControlModifier);
  QApplication::sendEvent(&chart, &press);
  // In a move event no button changes state, so the button is NoButton while the held left button
  // is passed among the pressed ones.
  QMouseEvent move(QEvent::MouseMove, to, chart.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::ControlModifier);
  QApplication::sendEvent(&chart, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, chart.mapToGlobal(to), Qt::LeftButton,
                      Qt::NoButton, Qt::ControlModifier);
  QApplication::sendEvent(&chart, &release);
  // The tolerance of 0.05 is two and a half steps of the pattern and leaves room for rounding to
  // pixels.
  EXPECT_NEAR(chart.xAxis->range().lower, xFrom, 0.05);
  EXPECT_NEAR(chart.xAxis->range().upper, xTo, 0.05);
  EXPECT_EQ(chart.selectionRectMode(), QCP::srmNone);  // a plain drag pans again
  g->close();
}

TEST_F(GraphWindowTest, NeverSmallerThanFourThousandTwips) {
  GraphWindow* g = openWindow();
  ASSERT_TRUE(g);
  // Only the width is below the limit: 3000 twips become 4000, while the height of 5000 is kept.
  g->resize(twipsToPixels(3000), twipsToPixels(5000));
  QApplication::processEvents();
  EXPECT_EQ(g->width(), twipsToPixels(4000));
  EXPECT_EQ(g->height(), twipsToPixels(5000));
  // The chart follows the window with fixed margins of 300 and 860 twips; two pixels are allowed
  // for rounding.
  EXPECT_NEAR(g->chart().width(), twipsToPixels(4000 - 300), 2);
  EXPECT_NEAR(g->chart().height(), twipsToPixels(5000 - 860), 2);
  g->close();
}

TEST_F(GraphWindowTest, ManualSelectionPicksPointsThroughTheCursor) {
  GraphWindow* g = openWindow();
  ASSERT_TRUE(g);
  // Answers the one input box that manual mode shows before the selection starts.
  answerInputs({"1"});
  find(g, "Manual mode ")->trigger();
  QApplication::processEvents();
  QAction* setPoint = g->action("setPoint");
  ASSERT_TRUE(setPoint->isVisible());
  EXPECT_EQ(setPoint->text(), "Set point: 1 <ALT+S>");
  EXPECT_TRUE(g->action("done")->isVisible());
  // Both menus are locked during the selection, so no other treatment can start until Done is
  // chosen.
  EXPECT_FALSE(g->menu("File")->menuAction()->isEnabled());
  EXPECT_FALSE(g->menu("Data treatment")->menuAction()->isEnabled());

  // Points 10 and 480 lie far from the peak at 201, where the pattern is 80 for all practical
  // purposes. Each Set point takes the cursor's place and raises the number in the caption.
  g->chart().moveCursorTo(10);
  setPoint->trigger();
  EXPECT_EQ(setPoint->text(), "Set point: 2 <ALT+S>");
  g->chart().moveCursorTo(480);
  setPoint->trigger();
  g->action("done")->trigger();

  EXPECT_FALSE(setPoint->isVisible());
  EXPECT_TRUE(g->menu("File")->menuAction()->isEnabled());
  EXPECT_TRUE(g->state().backgroundReady);
  // Both chosen points read 80, so the background under the peak is 80 and its top keeps 980 - 80
  // = 900.
  EXPECT_NEAR(g->state().seriesTable(201, kStrippedColumn), 900, 1);
  EXPECT_TRUE(find(g, "Background stripped")->isEnabled());
  g->close();
}

TEST_F(GraphWindowTest, FoundPeaksAreDrawnAndAClickOnAMarkerOffersItsRemoval) {
  GraphWindow* g = openWindow();
  ASSERT_TRUE(g);
  // Uses up the first-time note of the peak search. It is a message box, which answerInputs does
  // not answer, so it would stand in the way of the two input boxes.
  session.firstUse("find-peaks");
  answerInputs({"2", "0.2"});
  g->run(findPeaksCommand);
  QApplication::processEvents();
  ASSERT_TRUE(g->state().peaksFound);
  ASSERT_EQ(g->state().peaks.size(), 1u);
  EXPECT_TRUE(g->menu("Data treatment > Export peaks to ")->isEnabled());
  ASSERT_EQ(g->chart().markers().size(), 1u);
  EXPECT_FALSE(g->chart().markers()[0].parked());
  // A click on the marker asks whether to remove the peak.
  g->chart().replot();
  // The marker sits at the peak's position and height; both are converted to widget pixels with
  // the axis ranges of the last replot.
  const QPoint at(static_cast<int>(g->chart().xAxis->coordToPixel(g->state().peaks.positions[0])),
                  static_cast<int>(g->chart().yAxis->coordToPixel(g->state().peaks.heights[0])));
  QString question;
  testing::clickMessageButton(QMessageBox::Yes, &question);
  // The press alone brings up the question; no release is sent.
  QMouseEvent press(QEvent::MouseButtonPress, at, g->chart().mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&g->chart(), &press);
  QApplication::processEvents();
  EXPECT_EQ(question, "Do you want to remove this peak ?");
  // The pattern has a single peak, so removing it empties the list.
  EXPECT_TRUE(g->state().peaks.empty());
  g->close();
}

}  // namespace
}  // namespace difral::gui
