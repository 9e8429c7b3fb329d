#pragma once
// Window sizes are kept in twips (1/1440 inch): 15 twips a pixel on a 96-dpi screen.
#include <QGuiApplication>
#include <QScreen>

namespace difral::gui {

inline double pixelsPerTwip() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return dpi / 96.0 / 15.0;
}

inline int twipsToPixels(int twips) { return static_cast<int>(twips * pixelsPerTwip() + 0.5); }
inline int pixelsToTwips(int pixels) { return static_cast<int>(pixels / pixelsPerTwip() + 0.5); }

}  // namespace difral::gui
