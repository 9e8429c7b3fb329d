#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "app/command_guard.h"
#include "app/startup.h"
#include "gui/compute_frame.h"
#include "gui/grey_palette.h"
#include "gui/main_menu.h"
#include "gui/twips.h"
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
  ui_ = std::make_unique<QtUi>(pad_, padView_, this);
  linkWorkbench(*this);
  buildMenus();
  resize(twipsToPixels(8565), twipsToPixels(6030) - (frameGeometry().height() - height()));
}

MainWindow::~MainWindow() = default;

void MainWindow::load() {
  loadMainWindow(session_, *ui_);
  showHeaderState();
}

void MainWindow::buildMenus() {
  for (MenuRow& row : mainMenuRows()) {
    std::function<void()> command;
    if (row.command) command = [this, c = row.command] { run(c); };
    menus_.add(row.menu, row.caption, row.checkable, row.checked, row.name, std::move(command));
  }
}

void MainWindow::run(const std::function<void(MainWindow&)>& command) {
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
  padView_->setGeometry(twipsToPixels(r.left), twipsToPixels(r.top), std::max(width, 0),
                        std::max(height, 0));
}

bool MainWindow::confirmQuit() {
  return ui_->message("Are you sure you want to quit ? ", kProgramName, Buttons::OkCancel,
                      Answer::Cancel) == Answer::Ok;
}

void MainWindow::endProgram() {
  ending_ = true;
  // Every window closes at once, without further questions.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this) w->hide();
  QApplication::exit(0);
  close();
}

void MainWindow::quit() {
  if (confirmQuit()) endProgram();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (ending_ || confirmQuit()) {
    if (!ending_) endProgram();
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace difral::gui
