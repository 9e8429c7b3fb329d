/*
 * Keeps a wavelength, a d and a 2 theta box in step while the user types. An event filter on the
 * four controls turns focus and key events into the handlers, which read the boxes as text and
 * write the computed value into the opposite box. Writing a box from code sends no key event, so d
 * and angle do not set each other off in a loop. A new radiation or wavelength recomputes the
 * angle from d, not d from the angle.
 */
#include "gui/compute_frame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "pattern/d_angle.h"

namespace difral::gui {

namespace {

std::string plain(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

ComputeFrame::ComputeFrame(QWidget* parent) : QFrame(parent) {
  setObjectName("FrameCompute");
  setFrameShape(QFrame::Box);
  setToolTip("Choose wavelength and input either d or angle.");
  setAutoFillBackground(true);

  auto* caption = new QLabel("Compute d/angle", this);
  radiation_ = new QComboBox(this);
  radiation_->setObjectName("cmbRadiation");
  radiation_->setEditable(false);
  radiation_->setToolTip("Select radiation");
  wavelength_ = new QLineEdit(this);
  wavelength_->setObjectName("txtWavelength");
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* dLabel = new QLabel(" d /Angst.", this);
  d_ = new QLineEdit(this);
  d_->setObjectName("txtD");
  auto* angleLabel = new QLabel("2theta /deg.", this);
  angle_ = new QLineEdit(this);
  angle_->setObjectName("txtAngle");

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 4, 6, 6);
  grid->addWidget(caption, 0, 0, 1, 2);
  grid->addWidget(radiation_, 1, 0);
  grid->addWidget(wavelength_, 1, 1);
  grid->addWidget(line, 2, 0, 1, 2);
  grid->addWidget(dLabel, 3, 0);
  grid->addWidget(angleLabel, 3, 1);
  grid->addWidget(d_, 4, 0);
  grid->addWidget(angle_, 4, 1);

  for (const Radiation& r : radiations()) radiation_->addItem(qs(r.name));
  radiation_->setCurrentIndex(0);
  // Set by hand because the slot connected below listens to activated, which setCurrentIndex does
  // not emit.
  if (auto text = wavelengthText(0)) wavelength_->setText(qs(*text));

  connect(radiation_, &QComboBox::activated, this, [this](int) { radiationChosen(); });
  radiation_->installEventFilter(this);
  wavelength_->installEventFilter(this);
  d_->installEventFilter(this);
  angle_->installEventFilter(this);
  adjustSize();
  hide();
}

// Only observes: every event goes on to the base class, so the boxes still handle their keys. The
// d and angle boxes are read on key release, when the typed character is already in the text.
bool ComputeFrame::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (watched == radiation_ && type == QEvent::FocusIn) radiationChosen();
  // Before the box takes the key, so the computation sees the text as it stands.
  if (watched == wavelength_ && type == QEvent::KeyPress) wavelengthKeyDown();
  if (watched == d_ && type == QEvent::KeyRelease) dKeyUp();
  if (watched == angle_ && type == QEvent::KeyRelease) angleKeyUp();
  return QFrame::eventFilter(watched, event);
}

// Leaves the 2 theta box untouched on failure and lets the caller decide; dKeyUp clears it, the
// other two callers keep the old angle. By Bragg's law a wavelength of 2 and a d of 2 give a sine
// of 2/(2*2) = 0.5, so 2 theta is 60 degrees.
bool ComputeFrame::computeAngle() {
  const auto angle = angleFromD(plain(wavelength_), plain(d_));
  if (!angle) return false;
  angle_->setText(qs(*angle));
  return true;
}

void ComputeFrame::radiationChosen() {
  QApplication::processEvents();
  // An entry without a wavelength text leaves the box as it is.
  if (auto text = wavelengthText(radiation_->currentIndex())) wavelength_->setText(qs(*text));
  QApplication::processEvents();
  computeAngle();
}

void ComputeFrame::wavelengthKeyDown() {
  // A typed wavelength no longer belongs to a listed radiation. Changing the index from code does
  // not emit activated, so radiationChosen does not run and overwrite what is being typed.
  radiation_->setCurrentIndex(kOtherRadiation);
  QApplication::processEvents();
  computeAngle();
}

void ComputeFrame::dKeyUp() {
  QApplication::processEvents();
  if (!computeAngle()) angle_->clear();
}

void ComputeFrame::angleKeyUp() {
  QApplication::processEvents();
  // The reverse of dKeyUp; an angle that gives no d empties the d box, so no stale value stands
  // beside it.
  const auto d = dFromAngle(plain(wavelength_), plain(angle_));
  if (d)
    d_->setText(qs(*d));
  else
    d_->clear();
}

void toggleComputeFrame(MainWindow& window) {
  QAction* item = window.action("mnuCompute");
  // Without the menu item `show` is false, and the frame is hidden.
  const bool show = item && !item->isChecked();
  if (item) item->setChecked(show);
  QApplication::processEvents();
  if (ComputeFrame* frame = window.computeFrame()) {
    frame->setVisible(show);
    if (show) frame->raise();
  }
  // Done when the frame is being hidden as well as when it is shown. The check mark is tested
  // first because toggleReport would otherwise bring the pad up.
  QAction* report = window.action("mnuShowReport");
  if (report && report->isChecked()) window.toggleReport();
}

}  // namespace difral::gui
