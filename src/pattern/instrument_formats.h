#pragma once
// The diffractometer formats: Philips PC-UDF and Siemens ASCII (keyword headers), Scintag and
// Sietronics CPI (positional headers), and the binary Philips RD/SD and MXP18 files (read only).
#include "pattern/format.h"

namespace difral {

extern const ReaderInfo kUdfReader, kSiemensReader, kScintagReader, kCpiReader;
extern const ReaderInfo kPhilipsRdReader, kMxp18Reader;
extern const WriterInfo kUdfWriter, kSiemensWriter, kScintagWriter, kCpiWriter;

}  // namespace difral
