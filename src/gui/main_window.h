#pragma once
// MainWindow (object name "Convert3Main"): the report pad, the menu bar, the pattern of the
// session.
#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "app/report_pad.h"
#include "app/session.h"
#include "pattern/recent_files.h"
#include "gui/menu_table.h"
#include "gui/qt_ui.h"
#include "gui/window_link.h"

class QAction;
class QMenu;
class QPlainTextEdit;

namespace difral::gui {

class ComputeFrame;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Session& session, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The load steps: greeting, hints, settings file.
  void load();

  Session& session() { return session_; }
  // The link between the graph window and the workbench, handed to both.
  WindowLink& windowLink() { return link_; }
  QtUi& ui() { return *ui_; }
  ReportPad& pad() { return pad_; }
  QPlainTextEdit* padView() const { return padView_; }
  // The d/angle calculator, hidden until "&Compute &d/angle" shows it.
  ComputeFrame* computeFrame() const { return computeFrame_; }

  // Runs a menu command; a failure it did not trap is reported.
  void run(const std::function<void(MainWindow&)>& command);

  // Menu commands that belong to the window itself.
  void quit();
  void toggleReport();
  void setReportVisible(bool visible);
  void clearReport();

  // The recent files: kept in `file` (none is kept when it is empty), listed in the file menu.
  void setRecentFilesFile(const std::filesystem::path& file);
  const RecentFiles& recentFiles() const { return recent_; }
  // A file read: it goes first in the recent files.
  void noteOpened(const std::filesystem::path& path, const std::string& formatId);
  // Reopens a recent file in its format; a file gone is taken out of the list with a message.
  void reopen(const RecentFile& file);
  // Reads a file whose format the content tells (difral2 FILE, a dropped file).
  void openDropped(const std::filesystem::path& path);

  // Menu items by the name of their row.
  QAction* action(const QString& name) const { return menus_.action(name); }
  void setChecked(const QString& name, bool checked);
  void setCaption(const QString& name, const std::string& caption);
  // Every menu item in menu order, for walking the captions.
  QList<QAction*> menuActions() const { return menus_.allActions(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildMenus();
  bool confirmQuit();
  void endProgram();
  void placePad();
  // "N line(s) will be ignored." in the status bar while the count is not 0.
  void showHeaderState();
  void refreshRecentMenu();

  Session& session_;
  WindowLink link_;
  ReportPad pad_;
  QPlainTextEdit* padView_ = nullptr;
  ComputeFrame* computeFrame_ = nullptr;
  std::unique_ptr<QtUi> ui_;
  MenuTable menus_;
  bool ending_ = false;
  RecentFiles recent_;
  std::filesystem::path recentFile_;
};

}  // namespace difral::gui
