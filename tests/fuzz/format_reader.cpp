// One pattern reader of the registry (DIFRAL_FUZZ_FORMAT names its id) on any bytes: its
// content check, then the read with each header setting. A read may fail with an exception;
// it must never crash, hang or ask for memory the file cannot fill.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "fuzz_ui.h"
#include "pattern/format.h"

namespace {

const difral::FormatInfo& format() {
  static const difral::FormatInfo* row = [] {
    const difral::FormatInfo* found = difral::findFormat(DIFRAL_FUZZ_FORMAT);
    if (!found || !found->reader) std::abort();  // the list in CMakeLists.txt is out of date
    return found;
  }();
  return *row;
}

}  // namespace

#ifdef DIFRAL_FUZZ_NO_LEAK_CHECK
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const difral::FormatInfo& row = format();
  if (row.looksLike) row.looksLike(bytes.substr(0, difral::kContentCheckBytes));
  // The last byte, when there is one, picks the header settings: lines to ignore (-1 to 5) and
  // "I don't have a header".
  difral::ReadRequest request;
  request.path = "fuzz.dat";
  request.bytes = bytes;
  if (!bytes.empty()) {
    const auto settings = static_cast<unsigned char>(bytes.back());
    request.ignoreLines = static_cast<long>(settings % 7) - 1;
    request.noHeader = (settings & 0x80) != 0;
  }
  difral::fuzz::FuzzUi ui;
  try {
    row.reader->read(request, ui);
  } catch (const std::exception&) {
  }
  return 0;
}
