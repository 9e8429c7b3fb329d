#pragma once
// The workbench's "Decimate" items: the cell and wavelength of the workbench, the two files,
// the width and the batch number asked through the Ui, then the decimation. Every failure ends
// in the report pad.
#include "app/session.h"
#include "cell/workbench.h"
#include "indexing/decimation.h"

namespace difral {
class Ui;
}

namespace difral::indexing {

void decimateCommand(ReflectionFormat format, const cell::Workbench& wb, Session& session, Ui& ui);

}  // namespace difral::indexing
