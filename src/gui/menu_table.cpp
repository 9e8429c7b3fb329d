/*
 * Turns rows of text into the menus and items of a QMenuBar. Adding a row first asks for its menu,
 * which is made together with its missing parents and remembered by full path, so rows that share
 * a path land in one menu, in the order they are added. Named items are also kept by name for
 * later lookup.
 */
#include "gui/menu_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace difral::gui {

QMenu* MenuTable::menuFor(const std::string& path) {
  const QString key = QString::fromStdString(path);
  if (QMenu* m = menus_.value(key)) return m;
  // The last separator splits parent from title: "File > Export > Text" asks for "File > Export",
  // which asks for "File", and each level is stored under its own full path.
  const auto cut = path.rfind(kMenuPathSeparator);
  QMenu* m =
      cut == std::string::npos
          ? bar_->addMenu(key)
          : menuFor(path.substr(0, cut))
                ->addMenu(QString::fromStdString(path.substr(cut + kMenuPathSeparator.size())));
  menus_.insert(key, m);
  return m;
}

QAction* MenuTable::add(const std::string& menu, const std::string& caption, bool checkable,
                        bool checked, const std::string& name, std::function<void()> command) {
  if (caption == "-") {
    menuFor(menu)->addSeparator();
    return nullptr;
  }
  const QString text = QString::fromStdString(caption);
  QAction* a = menu.empty() ? bar_->addAction(text) : menuFor(menu)->addAction(text);
  a->setCheckable(checkable);
  a->setChecked(checked);
  if (!name.empty()) {
    a->setObjectName(QString::fromStdString(name));
    named_.insert(a->objectName(), a);
  }
  if (!command) {
    a->setEnabled(false);
    return a;
  }
  // Qt flips a check mark before the command runs; the command decides the mark.
  QObject::connect(a, &QAction::triggered, a, [a, command = std::move(command)](bool) {
    if (a->isCheckable()) a->setChecked(!a->isChecked());
    command();
  });
  return a;
}

QList<QAction*> MenuTable::allActions() const {
  QList<QAction*> out;
  std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      out << a;
      if (a->menu()) walk(a->menu()->actions());
    }
  };
  walk(bar_->actions());
  return out;
}

}  // namespace difral::gui
