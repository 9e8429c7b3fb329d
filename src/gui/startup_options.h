#pragma once
// The words difral2 takes: an optional pattern file, read in the format its content shows (as a
// dropped file is); --screenshot PNG, which saves a picture of a window (--view names which one)
// and ends the program; --help and --version, which print and end before any window opens.
#include <QString>
#include <QStringList>

namespace difral::gui {

inline constexpr const char* kDifral2Usage =
    "Usage: difral2 [OPTION]... [PATTERN]\n"
    "A workbench for X-ray powder diffraction patterns: converts them between file formats,\n"
    "draws, smooths and corrects them, finds peaks, refines unit cells and prepares the input\n"
    "of indexing programs.\n"
    "\n"
    "PATTERN is read when the window opens, in the format its content shows.\n"
    "\n"
    "Options:\n"
    "  --screenshot PNG   save a picture of a window as PNG and end\n"
    "  --view VIEW        the window --screenshot pictures: main (the default), graph,\n"
    "                     workbench, about or splash\n"
    "  --help             print this help and end\n"
    "  --version          print the version and end\n"
    "\n"
    "Its headless companion is difral2-cli; the reflection generator is mirlix.\n";

inline constexpr const char* kDifral2Version = "difral2 2.0\n";

struct StartupOptions {
  QString patternFile;
  QString screenshot;
  QString view = "main";
  bool help = false;
  bool version = false;
  bool valid = true;
};

StartupOptions parseStartupOptions(const QStringList& arguments);

}  // namespace difral::gui
