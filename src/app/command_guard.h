#pragma once
// The two ways a command ends on a failure it did not trap itself. Pure code throws an exception
// carrying its description; the command catches it at its boundary.
#include <functional>

#include "app/report_sink.h"

namespace difral {

// Every window runs its menu commands through this: a failure the command let through is
// reported with its description, so none reaches the event loop.
void runGuarded(ReportSink& report, const std::function<void()>& command);

// For the commands whose failures end them without a word (a cancelled or non-numeric answer,
// an error the command documents as silent). True when the work ran to its end.
bool endSilentlyOnFailure(const std::function<void()>& work);

}  // namespace difral
