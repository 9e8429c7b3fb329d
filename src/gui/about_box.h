#pragma once
// "About...": the program's icon, its name, version and credits. It has no close box: a press on
// the icon or a click on a label closes it and brings the main window forward; Escape does too.
// A right press on the icon with Ctrl and Alt held (Shift not) changes the credits instead.
#include <QWidget>
#include <array>

class QLabel;

namespace difral::gui {

inline constexpr const char* kAboutCredits =
    "A workbench for X-ray powder diffraction patterns.\n"
    "Written and kept by the Difral 2 developers.\n"
    "For Linux desktops, built with Qt 6.";
inline constexpr const char* kAboutHomepageCredits =
    "This version was compiled for my homepage...\r\nfeb 99...";

class AboutBox : public QWidget {
  Q_OBJECT

 public:
  // `mainWindow` is shown and brought forward when the box closes.
  explicit AboutBox(QWidget* mainWindow);

  QLabel* icon() const { return icon_; }
  // lblAbout(1) version, (2) credits, (3) title; index 0 is not used.
  QLabel* label(int index) const { return labels_.at(index); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void pressOnIcon(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void closeAndShowMain();

  QWidget* mainWindow_;
  QLabel* icon_ = nullptr;
  std::array<QLabel*, 4> labels_{};
};

}  // namespace difral::gui

namespace difral::gui {

// "&About": a fresh box beside the main window, which goes on working meanwhile.
AboutBox* showAboutBox(QWidget* mainWindow);

}  // namespace difral::gui
