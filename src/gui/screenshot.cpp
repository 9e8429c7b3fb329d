#include "gui/screenshot.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "gui/about_box.h"
#include "gui/graph_window.h"
#include "gui/main_window.h"
#include "gui/splash.h"
#include "gui/workbench_window.h"

namespace difral::gui {

namespace {

constexpr int kScreenshotPatienceMs = 20000;

QWidget* topLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

QWidget* openView(MainWindow& main, const QString& view) {
  if (view == "graph") {
    graphicCommand(main);
    return topLevel("frmgraph");
  }
  if (view == "workbench") {
    unitCellCommand(main);
    return topLevel("frmRefine");
  }
  if (view == "about") return showAboutBox(&main);
  if (view == "splash") {
    auto* splash = new SplashWindow;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    return splash;
  }
  return &main;
}

}  // namespace

void scheduleScreenshot(MainWindow& main, const QString& view, const QString& png) {
  // A window that stops on a question (a failed read, a first-use warning) would keep an
  // unattended run waiting for ever: such a run ends with a failure instead.
  QTimer::singleShot(kScreenshotPatienceMs, [] {
    std::fputs("difral2: no screenshot: a window is waiting for an answer\n", stderr);
    std::_Exit(1);
  });
  QTimer::singleShot(300, &main, [&main, view, png] {
    QWidget* target = openView(main, view);
    // Let the window lay itself out and draw before it is pictured.
    QTimer::singleShot(300, &main, [target, png] {
      const bool saved = target && target->grab().save(png);
      QApplication::exit(saved ? 0 : 1);
    });
  });
}

}  // namespace difral::gui
