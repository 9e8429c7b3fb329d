// The GSAS listing converters on any bytes: the HSTDMP table of a listing, and the SHELX records
// of a REFLIST file (the first byte picks which, and the batch number).
#include <cstdint>
#include <exception>
#include <string_view>

#include "pattern/gsas_listings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if (data[0] & 1)
      difral::hstdmpTable(bytes, "fuzz.lst");
    else
      difral::reflistRecords(bytes, static_cast<long>(data[0] >> 1) - 64);
  } catch (const std::exception&) {
  }
  return 0;
}
