// Every pattern format once, in the order of the "&Open" and "&Save as" menus. Each row is
// defined by its format's source; adding a format is adding its source and its line here. A
// row whose reader or writer is null shows as a disabled menu item and is unknown to
// difral2-cli.
#include "pattern/format.h"
#include "pattern/xylib_formats.h"

namespace difral {

extern constinit const FormatInfo kDbwsFormat, kGsasEsdFormat, kGsasStdFormat, kLhpmFormat,
    kUdfFormat, kRiet7Format, kScintagFormat, kSiemensFormat, kCpiFormat, kWppfFormat, kWppf1Format,
    kWppf2Format, kLineYFormat, kLineXYFormat, kLineXYZFormat, kFreeYFormat, kFreeXYFormat,
    kFreeXYZFormat, kYFormat, kXYFormat, kXYZFormat, kXyeFormat, kDplotFormat, kMxp18Format, kPhilipsRdFormat,
    kTextColumnsFormat, kGsasFxyeFormat;

const std::vector<FormatInfo>& formats() {
  // The rows are constant-initialised, so copying them here is safe whatever order the sources
  // start in.
  static const std::vector<FormatInfo> table = [] {
    std::vector<FormatInfo> rows = {
      kDbwsFormat,    kGsasEsdFormat, kGsasStdFormat, kLhpmFormat,  kUdfFormat,    kRiet7Format,
      kScintagFormat, kSiemensFormat, kCpiFormat,     kWppfFormat,  kWppf1Format,  kWppf2Format,
      kLineYFormat,   kLineXYFormat,  kLineXYZFormat, kFreeYFormat, kFreeXYFormat, kFreeXYZFormat,
      kYFormat,       kXYFormat,      kXYZFormat,     kXyeFormat,   kDplotFormat,  kMxp18Format,
      kPhilipsRdFormat, kTextColumnsFormat, kGsasFxyeFormat,
    };
    // The formats xylib reads for us come last: they have no menu items of their own.
    for (const auto& row : xylibFormats()) rows.push_back(row);
    return rows;
  }();
  return table;
}

const std::vector<FormatAlias>& formatAliases() {
  static const std::vector<FormatAlias> table = {
      {"uxd", "siemens"},
      {"gsas", "gsas-std"},
  };
  return table;
}

const FormatInfo* findFormat(std::string_view id) {
  for (const auto& a : formatAliases())
    if (a.alias == id) id = a.id;
  for (const auto& f : formats())
    if (f.id == id) return &f;
  return nullptr;
}

}  // namespace difral
