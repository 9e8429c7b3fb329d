#pragma once
// What the main window does when it loads, and the placing of its report pad.
#include <filesystem>

#include "app/session.h"
#include "app/ui.h"

namespace difral {

inline constexpr std::string_view kVersionText = "version E.1999-03-03";

// The greeting, the three hints and the settings file (from session.settingsFile); the
// separator line ends a load that went well.
void loadMainWindow(Session& session, Ui& ui);

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

// The report pad fills the window less a margin (sizes in twips); a window too small for the
// margin gets proportional sizes instead.
Rect reportPadPlace(int windowWidth, int windowHeight);

}  // namespace difral
