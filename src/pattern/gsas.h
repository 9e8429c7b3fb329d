#pragma once
// GSAS constant-wavelength patterns: ESD (intensity and standard deviation, five pairs a line)
// and STD (intensities with a two-character counter, ten a line).
#include "pattern/format.h"

namespace difral {

extern const ReaderInfo kGsasEsdReader, kGsasStdReader;
extern const WriterInfo kGsasEsdWriter, kGsasStdWriter;

}  // namespace difral
