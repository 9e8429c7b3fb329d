// The registry's rows that xylib reads (after ours), on any bytes: the first byte picks the row,
// the rest is the file. Faults inside xylib are its own; this target watches our side of it.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <exception>
#include <string_view>
#include <vector>

#include "fuzz_ui.h"
#include "pattern/format.h"
#include "pattern/xylib_formats.h"

// xylib leaks the data set it was building when a load fails; that is not ours to mend.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

const std::vector<difral::FormatInfo>& fuzzedRows() { return difral::xylibFormats(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<difral::FormatInfo>& rows = fuzzedRows();
  if (size < 1 || rows.empty()) return 0;
  const difral::FormatInfo& row = rows[data[0] % rows.size()];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (row.looksLike) row.looksLike(bytes.substr(0, difral::kContentCheckBytes));
  difral::ReadRequest request;
  request.path = "fuzz.dat";
  request.bytes = bytes;
  difral::fuzz::FuzzUi ui;
  try {
    if (row.reader) row.reader->read(request, ui);
  } catch (const std::exception&) {
  }
  return 0;
}
