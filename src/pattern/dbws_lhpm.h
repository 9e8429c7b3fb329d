#pragma once
// DBWS and LHPM patterns: one header line with the range, then 8 (DBWS) or 10 (LHPM)
// intensities a line in 8-column fields.
#include "pattern/format.h"

namespace difral {

extern const ReaderInfo kDbwsReader, kLhpmReader;
extern const WriterInfo kDbwsWriter, kLhpmWriter;

}  // namespace difral
