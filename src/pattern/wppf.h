#pragma once
// WPPF/Profit patterns: a title line, a line with the layout descriptor and the range, then
// the intensities (ten a line in format 1, eight in format 2).
#include "pattern/format.h"

namespace difral {

extern const ReaderInfo kWppfReader;
extern const WriterInfo kWppf1Writer, kWppf2Writer;

}  // namespace difral
