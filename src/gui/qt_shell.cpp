/*
 * Opens documents through the desktop and runs programs by absolute path, either detached or
 * waited for. The wait runs a nested event loop, so the windows go on drawing while a filter on
 * the application drops the user's input. The loop ends when the process finishes or fails to
 * start; a timer kills a process that runs too long, which then finishes too. The outcome is read
 * from the process after the loop.
 */
#include "gui/qt_shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace difral::gui {

namespace {

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QStringList argumentsOf(const ProgramStart& start) {
  QStringList args;
  for (const auto& a : start.arguments) args << qs(a);
  return args;
}

// Swallows the user's clicks, keys and window closing while a program is waited for; painting,
// timers and the program's own signals go on.
class InputBlocker : public QObject {
 public:
  InputBlocker() { qApp->installEventFilter(this); }
  ~InputBlocker() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
        return true;
      case QEvent::Close: {
        // Only top-level windows are refused: ignoring the event keeps the window open, while
        // child widgets may still close.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->isWindow()) {
          event->ignore();
          return true;
        }
        return false;
      }
      default:
        return false;
    }
  }
};

}  // namespace

bool QtShell::openDocument(std::string_view target, const std::filesystem::path& workingFolder) {
  if (target.empty()) return false;
  const QUrl url = QUrl::fromUserInput(qs(target), QString::fromStdString(workingFolder.string()),
                                       QUrl::AssumeLocalFile);
  return url.isValid() && QDesktopServices::openUrl(url);
}

bool QtShell::startProgram(const ProgramStart& start) {
  // A relative path is refused rather than searched for in PATH or the current folder.
  if (!start.program.is_absolute()) return false;
  return QProcess::startDetached(QString::fromStdString(start.program.string()), argumentsOf(start),
                                 QString::fromStdString(start.workingFolder.string()));
}

ProgramResult QtShell::waitForProgram(const ProgramStart& start,
                                      std::chrono::milliseconds timeLimit) {
  if (!start.program.is_absolute())
    return ProgramResult::notStarted(start.program, "the path is not absolute");
  QProcess process;
  process.setProgram(QString::fromStdString(start.program.string()));
  process.setArguments(argumentsOf(start));
  if (!start.workingFolder.empty())
    process.setWorkingDirectory(QString::fromStdString(start.workingFolder.string()));
  // A program that reads standard input gets end of file at once instead of waiting for keys
  // nobody can type.
  process.setStandardInputFile(QProcess::nullDevice());

  waiting_ = true;
  // Lives until the function returns, so input stays blocked while the output is read as well.
  InputBlocker blocker;
  QEventLoop loop;
  bool timedOut = false;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    process.kill();  // this process only, by its handle
  });
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) loop.quit();
  });
  process.start();
  limit.start(static_cast<int>(timeLimit.count()));
  // A start can fail inside start() itself, and the quit() that follows is lost because the loop
  // is not yet running. Entering the loop then would wait without end, since kill() on a process
  // that never ran brings no finished signal.
  if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart)
    loop.exec();
  limit.stop();
  waiting_ = false;

  if (process.error() == QProcess::FailedToStart && process.state() == QProcess::NotRunning &&
      !timedOut)
    return ProgramResult::notStarted(start.program, process.errorString().toStdString());
  if (process.state() != QProcess::NotRunning) process.waitForFinished(-1);
  // The time limit is tested first: a process ended by kill() can also report CrashExit and would
  // otherwise count as crashed.
  ProgramResult result = timedOut ? ProgramResult::timedOut(start.program, timeLimit)
                         : process.exitStatus() == QProcess::CrashExit
                             ? ProgramResult::crashed(start.program, 0)
                             : ProgramResult::exited(start.program, process.exitCode());
  result.output = process.readAllStandardOutput().toStdString();
  result.errors = process.readAllStandardError().toStdString();
  return result;
}

}  // namespace difral::gui
