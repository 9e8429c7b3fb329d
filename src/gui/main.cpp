// difral2: shows the splash window, loads and shows the main window, unloads the splash.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <clocale>
#include <iostream>

#include "app/data_folder.h"
#include "app/settings.h"
#include "gui/main_window.h"
#include "gui/program_icon.h"
#include "gui/screenshot.h"
#include "gui/splash.h"
#include "gui/startup_options.h"
#include "pattern/format.h"

int main(int argc, char** argv) {
  // The words are looked at before any window exists, so --help works without a display.
  QStringList words;
  for (int i = 0; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
  const auto options = difral::gui::parseStartupOptions(words);
  if (!options.valid) {
    std::cerr << difral::gui::kDifral2Usage;
    return 2;
  }
  if (options.help || options.version) {
    std::cout << (options.help ? difral::gui::kDifral2Usage : difral::gui::kDifral2Version);
    return 0;
  }

  QApplication app(argc, argv);
  // Qt takes the user's locale; xylib reads numbers with the C library, which must see "." as
  // the decimal point whatever the locale.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("Difral2");
  QApplication::setWindowIcon(difral::gui::programIcon());

  auto splash = std::make_unique<difral::gui::SplashWindow>();
  splash->show();
  splash->repaint();
  QApplication::processEvents();

  difral::Session session;
  session.programFolder = QCoreApplication::applicationDirPath().toStdString();
  const std::filesystem::path userFolder =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
  session.settingsFile = userFolder / difral::kSettingsFileName;
  session.dataFolder = difral::findDataFolder(session.programFolder);
  session.defaultSettingsFile = session.dataFolder / difral::kSettingsFileName;

  difral::gui::MainWindow window(session);
  window.load();
  window.show();
  splash.reset();

  window.setRecentFilesFile(userFolder / "recent_files.txt");
  if (!options.patternFile.isEmpty()) {
    // The format is chosen from the file's content, as for a file dropped on the window.
    window.openDropped(QDir::current().absoluteFilePath(options.patternFile).toStdString());
  }

  if (!options.screenshot.isEmpty())
    difral::gui::scheduleScreenshot(window, options.view, options.screenshot);
  return QApplication::exec();
}
