#pragma once
// The window shown while the program starts.
#include <QWidget>

namespace difral::gui {

class SplashWindow : public QWidget {
 public:
  SplashWindow();
};

}  // namespace difral::gui
