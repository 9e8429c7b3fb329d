// difral2: shows the splash window, loads and shows the main window, unloads the splash.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <iostream>

#include "app/settings.h"
#include "gui/main_window.h"
#include "gui/splash.h"
#include "gui/startup_options.h"
#include "pattern/format.h"
#include "pattern/free_ascii.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Difral2");
  const auto options = difral::gui::parseStartupOptions(QApplication::arguments());
  if (!options.valid) {
    std::cerr << "usage: difral2 [--screenshot PNG] [PATTERN]\n";
    return 2;
  }

  auto splash = std::make_unique<difral::gui::SplashWindow>();
  splash->show();
  splash->repaint();
  QApplication::processEvents();

  difral::Session session;
  session.programFolder = QCoreApplication::applicationDirPath().toStdString();
  const std::filesystem::path fallback =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
  session.settingsFile =
      difral::settingsFolder(session.programFolder, fallback) / difral::kSettingsFileName;

  difral::gui::Convert3Main window(session);
  window.load();
  window.show();
  splash.reset();

  if (!options.patternFile.isEmpty()) {
    // As "&X, Y - free ascii" reads a file, without the dialog.
    auto& ui = window.ui();
    for (auto line : difral::kFreeXYReader.intro) ui.report(line);
    const std::string path = QDir::current().absoluteFilePath(options.patternFile).toStdString();
    session.inputFileName = path;
    if (auto pattern = difral::readPatternFile(difral::kFreeXYReader, path, session, ui))
      session.pattern = std::move(*pattern);
  }

  if (!options.screenshot.isEmpty()) {
    QTimer::singleShot(300, &window, [&window, &options] {
      window.grab().save(options.screenshot);
      QApplication::exit(0);
    });
  }
  return QApplication::exec();
}
