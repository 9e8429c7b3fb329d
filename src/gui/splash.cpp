/*
 * Builds the start-up window: frameless and on top of others, with a boxed frame that holds red
 * title lines, a rule and the credits from top to bottom. The labels are created without parents
 * and belong to the frame once its layout takes them, so they are deleted with the window. Showing
 * the window is left to the caller.
 */
#include "gui/splash.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/grey_palette.h"
#include "gui/twips.h"

namespace difral::gui {

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmSplash");
  // On a 96-dpi screen 7455 by 4830 twips is 497 by 322 pixels; a higher dpi enlarges the window
  // in step.
  setFixedSize(twipsToPixels(7455), twipsToPixels(4830));
  setGreyBackground(*this);

  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(frame);
  auto* layout = new QVBoxLayout(frame);
  auto red = [](QLabel* label, double points, bool bold) {
    QFont font("Arial");
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet("color: #ff0000");
    return label;
  };
  auto* name = red(new QLabel("Difral 2"), 18, true);
  name->setObjectName("lblProductName");
  layout->addWidget(name);
  auto* subtitle = red(new QLabel("X rays data Management and Analysis System"), 9.75, true);
  subtitle->setObjectName("lblSubtitle");
  layout->addWidget(subtitle);
  auto* version = red(new QLabel("v. E 3-3-99"), 9, false);
  version->setObjectName("lblVersion");
  version->setAlignment(Qt::AlignRight);
  layout->addWidget(version);
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet("color: #ff0000; background: #ff0000");
  line->setFixedHeight(2);
  layout->addWidget(line);
  auto* credits = new QLabel(
      "A workbench for X-ray powder diffraction patterns:\n"
      "file conversion, pattern processing, peak search,\n"
      "unit-cell refinement and indexing-program input.\n\n"
      "The Difral 2 developers");
  credits->setObjectName("lblCredits");
  credits->setAlignment(Qt::AlignCenter);
  // The stretch of 1 gives the credits the height the other rows leave over.
  layout->addWidget(credits, 1);
  QApplication::processEvents();
}

}  // namespace difral::gui
