#pragma once
// What the program holds for the whole run: the pattern, the header settings of the readers,
// the last chosen file names, the settings file, the explanations already shown, and the
// simulated peaks that the workbench hands to the graph.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/pattern.h"
#include "app/settings.h"

namespace difral {

struct SimulatedPeak {
  int h = 0, k = 0, l = 0;
  float position = 0;  // 2 theta in degrees
  float height = 0;    // Y at which the marker is drawn
};

class Session {
 public:
  Pattern pattern;

  // The "Header" menu: no header lines in the input files, and leading lines to skip.
  bool noHeader = false;
  long ignoreLines = 0;

  std::string inputFileName;
  std::string outputFileName;

  Settings settings;
  std::filesystem::path settingsFile;         // the user's settings, read and written
  std::filesystem::path defaultSettingsFile;  // beside the program, read while the user has none
  std::filesystem::path programFolder;
  std::filesystem::path dataFolder;  // the manual, the samples, the default settings

  std::vector<SimulatedPeak> simulatedPeaks;
  bool simulatedReady = false;

  // Explanatory messages shown once a run: true the first time `key` is asked about.
  bool firstUse(const std::string& key) { return shown_.insert(key).second; }
  // For explanations whose Cancel means "show it again next time".
  void forgetUse(const std::string& key) { shown_.erase(key); }

 private:
  std::set<std::string> shown_;
};

}  // namespace difral
