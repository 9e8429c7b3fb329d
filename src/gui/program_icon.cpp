#include "gui/program_icon.h"

// The resources live in a static library, whose initialiser the linker may drop: load them here.
static void loadIconResources() { Q_INIT_RESOURCE(icons); }

namespace difral::gui {

QIcon programIcon() {
  static const bool loaded = (loadIconResources(), true);
  (void)loaded;
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QString(":/icons/difral2-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace difral::gui
