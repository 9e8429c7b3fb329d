/*
 * Recolours a copy of the widget's palette and hands it back, then turns on auto-fill, without
 * which Qt need not paint the grey.
 */
#include "gui/grey_palette.h"

#include <QPalette>
#include <QWidget>

namespace difral::gui {

void setGreyBackground(QWidget& widget) {
  QPalette grey = widget.palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    grey.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  widget.setPalette(grey);
  widget.setAutoFillBackground(true);
}

}  // namespace difral::gui
