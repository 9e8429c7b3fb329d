#pragma once
// Riet7 patterns: four text lines, a range line, then the intensities ten a line.
#include "pattern/format.h"

namespace difral {

extern const ReaderInfo kRiet7Reader;
extern const WriterInfo kRiet7Writer;

}  // namespace difral
