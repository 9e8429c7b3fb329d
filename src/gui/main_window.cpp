/*
 * Runs the main window: it lays out the report pad and the calculator, builds the menus from
 * mainMenuRows() and passes menu commands and single dropped files through run(), which reports
 * failures and then refreshes the status bar. A file that was read ends in noteOpened(), which
 * updates the recent list, its file and its menu. The window is constructed first, then load() is
 * called, and setRecentFilesFile() comes before any file is opened, since it replaces the list
 * held so far. Quitting, from the menu or the title bar, meets in endProgram().
 */
#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "app/command_guard.h"
#include "app/startup.h"
#include "gui/batch_dialog.h"
#include "gui/compute_frame.h"
#include "gui/grey_palette.h"
#include "gui/main_menu.h"
#include "gui/twips.h"
#include "pattern/detect_commands.h"
#include "pattern/detect.h"
#include "gui/workbench_window.h"
#include "text/numbers.h"

namespace difral::gui {

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent), session_(session), menus_(menuBar()) {
  setObjectName("Convert3Main");
  setWindowTitle("Difral v2.0");
  setGreyBackground(*this);

  auto* client = new QWidget(this);
  setCentralWidget(client);
  padView_ = new QPlainTextEdit(client);
  padView_->setObjectName("txtraport");
  padView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  padView_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSizeF(8.25);
  padView_->setFont(fixed);
  QPalette padColours = padView_->palette();
  padColours.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
  padColours.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80));
  padView_->setPalette(padColours);
  // The user may type into the pad; the pad's text follows.
  connect(padView_, &QPlainTextEdit::textChanged, this,
          [this] { pad_.setText(widgetToPadText(padView_->toPlainText())); });

  // The calculator shares the pad's top-left corner and lies above it when shown.
  computeFrame_ = new ComputeFrame(client);
  // QtUi is given the pad and its view, so both exist by now; run() and load() use it without a
  // null check.
  ui_ = std::make_unique<QtUi>(pad_, padView_, this);
  linkWorkbench(*this);
  buildMenus();
  setAcceptDrops(true);
  // resize() takes the size without the window frame, so the frame height known at this point is
  // taken off the outer height.
  resize(twipsToPixels(8565), twipsToPixels(6030) - (frameGeometry().height() - height()));
}

MainWindow::~MainWindow() = default;

void MainWindow::load() {
  loadMainWindow(session_, *ui_);
  // load() does not pass through run(), so it has to refresh the status bar itself.
  showHeaderState();
}

void MainWindow::buildMenus() {
  for (MenuRow& row : mainMenuRows()) {
    std::function<void()> command;
    // An empty command must stay empty, as that is what marks a disabled row; wrapped in the
    // lambda it would no longer test as empty. The command is copied because the rows are gone
    // after the loop.
    if (row.command) command = [this, c = row.command] { run(c); };
    menus_.add(row.menu, row.caption, row.checkable, row.checked, row.name, std::move(command));
  }
}

void MainWindow::setRecentFilesFile(const std::filesystem::path& file) {
  recentFile_ = file;
  recent_ = RecentFiles::load(file);
  refreshRecentMenu();
}

void MainWindow::noteOpened(const std::filesystem::path& path, const std::string& formatId) {
  // Stored as an absolute path, because a relative one would point elsewhere when the program is
  // next started from another folder.
  recent_.add(std::filesystem::absolute(path), formatId);
  if (!recentFile_.empty()) {
    try {
      recent_.save(recentFile_);
    } catch (const std::exception&) {
      // The list is kept for this run; the settings folder may be read-only.
    }
  }
  refreshRecentMenu();
}

// The entry must not be a reference into recent_: remove() changes that list while file.path is
// still needed for the message. The menu therefore passes a copy. A format id that is unknown or
// has no reader falls back to detection by content.
void MainWindow::reopen(const RecentFile& file) {
  if (!std::filesystem::exists(file.path)) {
    recent_.remove(file.path);
    if (!recentFile_.empty()) {
      try {
        recent_.save(recentFile_);
      } catch (const std::exception&) {
      }
    }
    refreshRecentMenu();
    ui_->inform("The file " + file.path.string() +
                " is not there any more; it was taken out of the recent files.");
    return;
  }
  const FormatInfo* format = findFormat(file.formatId);
  if (!format || !format->reader) {
    openDropped(file.path);
    return;
  }
  if (openFileAs(*format, file.path, session_, *ui_)) noteOpened(file.path, file.formatId);
}

void MainWindow::openDropped(const std::filesystem::path& path) {
  if (const FormatInfo* f = openDetectedFile(path, session_, *ui_))
    noteOpened(path, std::string(f->id));
}

void MainWindow::refreshRecentMenu() {
  QMenu* menu = menus_.menu(QString::fromUtf8(kRecentFilesMenu.data(), kRecentFilesMenu.size()));
  if (!menu) return;
  menu->clear();
  if (recent_.entries().empty()) {
    menu->addAction("(none)")->setEnabled(false);
    return;
  }
  int number = 0;
  // The second entry, a.dat with format name F, reads "&2 a.dat (F)", so the key 2 picks it. An id
  // that findFormat() does not know is shown as it is.
  for (const RecentFile& file : recent_.entries()) {
    const FormatInfo* format = findFormat(file.formatId);
    const QString text = QString("&%1 %2 (%3)")
                             .arg(++number)
                             .arg(QString::fromStdString(file.path.filename().string()))
                             .arg(QString::fromStdString(format ? formatName(*format)
                                                                : file.formatId));
    QAction* item = menu->addAction(text);
    item->setToolTip(QString::fromStdString(file.path.string()));
    // Each item owns a copy of its entry, since running it can rebuild both the list and this
    // menu.
    connect(item, &QAction::triggered, this, [this, file] {
      run([file](MainWindow& w) { w.reopen(file); });
    });
  }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  // Looks at the first address only, so a drop that begins with a remote one is refused even if
  // local files follow. dropEvent() filters the rest.
  if (data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile())
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  if (files.size() > 1) {
    // Several files: they go to the batch dialog.
    auto* dialog = new BatchDialog(*this);
    // No pointer to the dialog is kept, so it must delete itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->addFiles(files);
    dialog->show();
    return;
  }
  const std::filesystem::path path = files.front().toStdString();
  run([path](MainWindow& w) { w.openDropped(path); });
}

void MainWindow::run(const std::function<void(MainWindow&)>& command) {
  // The status bar is refreshed after each command because any of them may have changed the number
  // of ignored lines.
  runGuarded(*ui_, [&] { command(*this); });
  showHeaderState();
}

void MainWindow::showHeaderState() {
  // Lines to ignore stay set for every later read, so the status bar keeps them in sight.
  const long ignored = session_.ignoreLines;
  if (ignored != 0)
    statusBar()->showMessage(
        QString::fromStdString(text::plainNumber(ignored) + " line(s) will be ignored."));
  statusBar()->setVisible(ignored != 0);
}

void MainWindow::setChecked(const QString& name, bool checked) {
  if (QAction* a = action(name)) a->setChecked(checked);
}

void MainWindow::setCaption(const QString& name, const std::string& caption) {
  if (QAction* a = action(name)) a->setText(QString::fromStdString(caption));
}

void MainWindow::toggleReport() {
  QAction* item = action("mnuShowReport");
  // Works from the mark as it stands on entry: a set mark hides the pad, a clear mark or a missing
  // item shows it.
  const bool show = !(item && item->isChecked());
  setReportVisible(show);
}

void MainWindow::setReportVisible(bool visible) {
  setChecked("mnuShowReport", visible);
  ui_->processEvents();
  padView_->setVisible(visible);
}

void MainWindow::clearReport() {
  pad_.clear();
  ui_->refreshPad();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  placePad();
}

void MainWindow::placePad() {
  // The window's outer size in twips gives the pad's place, as the margin rule is written for.
  const QSize outer = frameGeometry().size();
  const Rect r = reportPadPlace(pixelsToTwips(outer.width()), pixelsToTwips(outer.height()));
  // The menu bar is outside the client area here, so the pad fills the client area's width.
  const int width = std::min(centralWidget()->width(), twipsToPixels(r.width));
  const int height = std::min(centralWidget()->height(), twipsToPixels(r.height));
  // A margin rule that leaves less than nothing in a very small window gives a size of 0, not a
  // negative one.
  padView_->setGeometry(twipsToPixels(r.left), twipsToPixels(r.top), std::max(width, 0),
                        std::max(height, 0));
}

bool MainWindow::confirmQuit() {
  return ui_->message("Are you sure you want to quit ? ", kProgramName, Buttons::OkCancel,
                      Answer::Cancel) == Answer::Ok;
}

void MainWindow::endProgram() {
  // Set before close(), so that closeEvent() neither asks again nor comes back here. The other
  // windows are hidden, not closed, which keeps their own close handlers from objecting.
  ending_ = true;
  // Every window closes at once, without further questions.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this) w->hide();
  // exit() just tells the event loop to return, so the close() after it still runs.
  QApplication::exit(0);
  close();
}

void MainWindow::quit() {
  if (confirmQuit()) endProgram();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // After quit() the question has been answered and ending_ is set; from the title bar it is asked
  // here. Any answer but Ok keeps the window open.
  if (ending_ || confirmQuit()) {
    if (!ending_) endProgram();
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace difral::gui
