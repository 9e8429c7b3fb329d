#pragma once
// GetFileName: the program's one file dialog, for an input or an output file.
#include "app/session.h"
#include "app/ui.h"

namespace difral {

inline constexpr std::string_view kInputFilters =
    "text file (*.txt) |*.txt|data file (*.dat) |*.dat|GSAS lst file (*.lst) |*.lst|show all (*.*) "
    "|*.*";
inline constexpr std::string_view kOutputFilters =
    "text file (*.txt) |*.txt|data file (*.dat) |*.dat|show all (*.*) |*.*";

enum class FileDialogMode { Input, Output };

// The dialog of the mode; a chosen path goes to the session's InputFileName or OutputFileName.
// False when cancelled.
bool getFileName(FileDialogMode mode, Session& session, Ui& ui);

// The dialog's settings for a mode, as shown.
FileChoice fileChoiceFor(FileDialogMode mode, const Session& session);

}  // namespace difral
