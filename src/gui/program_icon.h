#pragma once
// The program's icon, in the sizes the desktop asks for.
#include <QIcon>

namespace difral::gui {

QIcon programIcon();

}  // namespace difral::gui
