#pragma once
// FrameCompute, the d/angle calculator inside the main window: a radiation list with its
// wavelength, and a d box and a 2 theta box that convert into each other by Bragg's law as
// the user types.
#include <QFrame>

class QComboBox;
class QLineEdit;

namespace difral::gui {

class MainWindow;

class ComputeFrame : public QFrame {
  Q_OBJECT

 public:
  // Fills the radiation list and selects its first entry; the frame starts hidden.
  explicit ComputeFrame(QWidget* parent = nullptr);

  QComboBox* radiationList() const { return radiation_; }
  QLineEdit* wavelengthBox() const { return wavelength_; }
  QLineEdit* dBox() const { return d_; }
  QLineEdit* angleBox() const { return angle_; }

  // The events of the controls.
  void radiationChosen();
  void wavelengthKeyDown();
  void dKeyUp();
  void angleKeyUp();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The angle from d into the 2 theta box; false when it cannot be computed.
  bool computeAngle();

  QComboBox* radiation_ = nullptr;
  QLineEdit* wavelength_ = nullptr;
  QLineEdit* d_ = nullptr;
  QLineEdit* angle_ = nullptr;
};

// "&Compute &d/angle": flips the item's check mark and shows the frame exactly when it is
// checked; the report pad is hidden when it was showing (and not brought back with the frame).
void toggleComputeFrame(MainWindow& window);

}  // namespace difral::gui
