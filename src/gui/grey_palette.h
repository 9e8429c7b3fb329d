#pragma once
// The program's windows stand on the light grey of the old desktop.
class QWidget;

namespace difral::gui {

// Light grey behind the widget, with disabled items kept readable on it.
void setGreyBackground(QWidget& widget);

}  // namespace difral::gui
