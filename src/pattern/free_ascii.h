#pragma once
// Plain columns of numbers: the three "Line" readers (one record a line), the three free-field
// readers, the Y, XY and XYZ writers, and the DPLOT export.
#include "pattern/format.h"

namespace difral {

extern const ReaderInfo kLineYReader, kLineXYReader, kLineXYZReader;
extern const ReaderInfo kFreeYReader, kFreeXYReader, kFreeXYZReader;
extern const WriterInfo kYWriter, kXYWriter, kXYZWriter, kDplotWriter;

}  // namespace difral
