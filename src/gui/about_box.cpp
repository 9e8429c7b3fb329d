/*
 * Builds a small fixed-size window in twips and closes it in favour of the main window. The icon
 * and the three labels have no click handling of their own: the box filters their events and sends
 * each press to pressOnIcon, which either swaps the credits or closes. Escape takes the same
 * closing path from the keyboard. The box deletes itself on closing, so a pointer from
 * showAboutBox is good only while the box is open.
 */
#include "gui/about_box.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "gui/program_icon.h"
#include "gui/twips.h"

namespace difral::gui {

namespace {

// `twipsRect` carries twips, not pixels; each of its four numbers is converted separately. The
// parent owns the label.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect twipsRect) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(twipsToPixels(twipsRect.x()), twipsToPixels(twipsRect.y()),
                     twipsToPixels(twipsRect.width()), twipsToPixels(twipsRect.height()));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* mainWindow)
    // A tool window stays out of the task bar; the customised title has no buttons at all.
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      mainWindow_(mainWindow) {
  setObjectName("About");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("About...");
  setFixedSize(twipsToPixels(5340), twipsToPixels(2910));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  icon_ = new QLabel(this);
  icon_->setObjectName("Image1");
  icon_->setPixmap(programIcon().pixmap(32, 32));
  icon_->setToolTip("Tools for X-ray diffraction.");
  icon_->setGeometry(twipsToPixels(240), twipsToPixels(240), 32, 32);
  icon_->installEventFilter(this);

  labels_[3] = makeLabel(this, "lblAbout3", "Difral 2.0", {1080, 180, 3960, 360});
  QFont title = labels_[3]->font();
  title.setPointSize(12);
  title.setBold(true);
  labels_[3]->setFont(title);
  labels_[3]->setStyleSheet("color: #0000ff");

  auto* line = new QFrame(this);
  line->setObjectName("Line1");
  line->setGeometry(twipsToPixels(1080), twipsToPixels(600), twipsToPixels(3960), 2);
  line->setStyleSheet("background: #0000ff");

  labels_[1] = makeLabel(this, "lblAbout1", "", {1080, 720, 3960, 300});
  labels_[2] = makeLabel(this, "lblAbout2", "", {1080, 1080, 4080, 1680});
  labels_[2]->setStyleSheet("color: #000080");
  labels_[2]->setWordWrap(true);
  // Index 0 of labels_ stays null, so the loop starts at 1.
  for (int i = 1; i <= 3; ++i) labels_[i]->installEventFilter(this);

  // The load steps.
  labels_[1]->setText("version E.1999-03-03");
  labels_[2]->setText(kAboutCredits);
  repaint();
  QApplication::processEvents();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  // Only presses are taken over; releases, moves and painting go on to the label as usual.
  if (event->type() != QEvent::MouseButtonPress) return QWidget::eventFilter(watched, event);
  auto* press = static_cast<QMouseEvent*>(event);
  if (watched == icon_)
    pressOnIcon(press->button(), press->modifiers());
  else
    pressOnIcon(Qt::LeftButton, Qt::NoModifier);  // a label acts as a left press on the icon
  // Returning true consumes the press, so the watched label does not handle it as well.
  return true;
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    closeAndShowMain();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Masking leaves out the other modifiers, such as the keypad one, so they cannot spoil the
// comparison. Shift stays in the mask, so Ctrl+Alt+Shift with the right button closes the box.
void AboutBox::pressOnIcon(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers held =
      modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  if (button == Qt::RightButton && held == (Qt::ControlModifier | Qt::AltModifier))
    labels_[2]->setText(QString(kAboutHomepageCredits).replace("\r\n", "\n"));
  else
    closeAndShowMain();
  QApplication::processEvents();
}

// WA_DeleteOnClose deletes through deleteLater, so the object still exists after close() and
// mainWindow_ can be read.
void AboutBox::closeAndShowMain() {
  close();
  if (mainWindow_) {
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
  }
}

}  // namespace difral::gui

namespace difral::gui {

AboutBox* showAboutBox(QWidget* mainWindow) {
  auto* box = new AboutBox(mainWindow);
  box->show();
  box->raise();
  box->activateWindow();
  return box;
}

}  // namespace difral::gui
