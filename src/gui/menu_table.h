#pragma once
// A window's menu bar built from its table of rows (menu path, caption, command): the menus
// are made on first use, separators are "-", and a row without a command is a disabled item.
// A path names its submenus joined by " > "; captions may hold "/" ("Compute HKL, d / theta").
// The commands set check marks themselves, so a click does not flip them.
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace difral::gui {

inline constexpr std::string_view kMenuPathSeparator = " > ";

class MenuTable {
 public:
  explicit MenuTable(QMenuBar* bar) : bar_(bar) {}

  // One row; `menu` "" puts the item on the bar itself. Returns the item (null for "-").
  QAction* add(const std::string& menu, const std::string& caption, bool checkable, bool checked,
               const std::string& name, std::function<void()> command);

  QMenu* menuFor(const std::string& path);
  QAction* action(const QString& name) const { return named_.value(name); }
  QMenu* menu(const QString& path) const { return menus_.value(path); }
  // Every item in menu order, submenus included.
  QList<QAction*> allActions() const;

 private:
  QMenuBar* bar_;
  QHash<QString, QMenu*> menus_;
  QHash<QString, QAction*> named_;
};

}  // namespace difral::gui
