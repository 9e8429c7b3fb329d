/*
 * Runs a command and stops any std::exception at its edge, either reporting it or returning false;
 * other thrown types pass through.
 */
#include "app/command_guard.h"

#include <exception>

namespace difral {

void runGuarded(ReportSink& report, const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    report.report(e.what());
  }
}

bool endSilentlyOnFailure(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace difral
