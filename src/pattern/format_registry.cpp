// Every pattern format once, in the order of the "&Open" and "&Save as" menus. A row whose
// reader or writer is still null shows as a disabled menu item and is unknown to difral2-cli.
#include "pattern/dbws_lhpm.h"
#include "pattern/format.h"
#include "pattern/free_ascii.h"
#include "pattern/gsas.h"
#include "pattern/instrument_formats.h"
#include "pattern/riet7.h"
#include "pattern/wppf.h"

namespace difral {

const std::vector<FormatInfo>& formats() {
  using enum OpenGroup;
  static const std::vector<FormatInfo> table = {
      {"dbws", "&Dbws file", "&Dbws file", &kDbwsReader, &kDbwsWriter},
      {"gsas-esd", "Gsas - CW &ESD", "Gsas - CW &ESD", &kGsasEsdReader, &kGsasEsdWriter},
      {"gsas-std", "&Gsas - CW STD", "&Gsas - CW STD", &kGsasStdReader, &kGsasStdWriter},
      {"lhpm", "LHPM file", "LHPM file", &kLhpmReader, &kLhpmWriter},
      {"udf", "&Philips PC-UDF", "&Philips UDF", &kUdfReader, &kUdfWriter},
      {"riet7", "&Riet7 data file", "&Riet7 file", &kRiet7Reader, &kRiet7Writer},
      {"scintag", "Scintag data", "Scintag", &kScintagReader, &kScintagWriter},
      {"siemens", "&Siemens, ascii", "&Siemens", &kSiemensReader, &kSiemensWriter},
      {"cpi", "Sietronics - CPI", "Sietronics - &CPI", &kCpiReader, &kCpiWriter},
      {"wppf", "&Wppf/Profit", "", &kWppfReader, nullptr},
      {"wppf1", "", "Wppf/Profit &1", nullptr, &kWppf1Writer},
      {"wppf2", "", "Wppf/Profit &2", nullptr, &kWppf2Writer},
      {"line-y", "the first value, as Y", "", &kLineYReader, nullptr, Line},
      {"line-xy", "the first 2 values, as XY", "", &kLineXYReader, nullptr, Line},
      {"line-xyz", "the first 3 values, as XYZ", "", &kLineXYZReader, nullptr, Line},
      {"free-y", "&Y - free ascii", "", &kFreeYReader, nullptr, Free},
      {"free-xy", "&X, Y - free ascii", "", &kFreeXYReader, nullptr, Free},
      {"free-xyz", "X, Y, &Z - free ascii", "", &kFreeXYZReader, nullptr, Free},
      {"y", "", "&Y - ascii", nullptr, &kYWriter},
      {"xy", "", "&X, Y - ascii", nullptr, &kXYWriter},
      {"xyz", "", "X, Y, &Z - ascii", nullptr, &kXYZWriter},
      {"dplot", "", "a DPLOT file", nullptr, &kDplotWriter, Main, SaveGroup::Plot},
      {"mxp18", "&MXP18, binary", "", &kMxp18Reader, nullptr, Binary},
      {"rd", "Philips RD/SD, binary", "", &kPhilipsRdReader, nullptr, Binary},
  };
  return table;
}

const FormatInfo* findFormat(std::string_view id) {
  for (const auto& f : formats())
    if (f.id == id) return &f;
  return nullptr;
}

}  // namespace difral
