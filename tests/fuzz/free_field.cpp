// The number readers and the free-field reader on any text: the first byte picks which fields
// are read as texts and which as numbers, and the fixed field's column and width. Every read
// that is not at the end moves on, so the readers' "until the end" loops always finish.
#include <cstdint>
#include <exception>
#include <string_view>

#include "text/free_field.h"
#include "text/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned pick = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  double value = 0;
  difral::text::parseNumber(bytes, value);
  try {
    difral::text::leadingNumber(bytes);
    difral::text::fixedField(bytes, pick % 16 + 1, pick / 16 + 1);
  } catch (const std::exception&) {
  }
  difral::text::FreeFieldReader reader(bytes);
  for (unsigned i = 0; !reader.atEnd(); ++i) {
    const std::size_t before = reader.position();
    try {
      if ((pick >> (i % 8)) & 1)
        reader.readText();
      else
        reader.readNumber();
    } catch (const std::exception&) {
    }
    if (reader.position() <= before || reader.position() > bytes.size()) __builtin_trap();
  }
  return 0;
}
