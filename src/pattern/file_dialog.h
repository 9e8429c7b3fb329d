#pragma once
// GetFileName: the program's one file dialog, for input (mode 1) or output (mode 2).
#include "app/session.h"
#include "app/ui.h"

namespace difral {

inline constexpr std::string_view kInputFilters =
    "text file (*.txt) |*.txt|data file (*.dat) |*.dat|GSAS lst file (*.lst) |*.lst|show all (*.*) "
    "|*.*";
inline constexpr std::string_view kOutputFilters =
    "text file (*.txt) |*.txt|data file (*.dat) |*.dat|show all (*.*) |*.*";

// The dialog of the mode; a chosen path goes to the session's InputFileName (mode 1) or
// OutputFileName (mode 2). False when cancelled or for any other mode.
bool getFileName(int mode, Session& session, Ui& ui);

// The dialog's settings for a mode, as shown.
FileChoice fileChoiceFor(int mode, const Session& session);

}  // namespace difral
