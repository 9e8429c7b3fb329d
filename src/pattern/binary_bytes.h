/*
 * Assembles each number from single bytes by shifting, so the result does not depend on the byte
 * order of the machine. Every multi-byte reader checks its full width first; byteAt does not
 * check, and its callers must.
 */
#pragma once
// Reading numbers at given byte positions of a binary file held in memory. Positions are
// 1-based, as byte 1 is the first byte of the file; a position past the end throws.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace difral {

struct PastEndOfFile : std::runtime_error {
  PastEndOfFile() : std::runtime_error("Input past end of file") {}
};

inline void needBytes(std::string_view bytes, std::size_t position, std::size_t count) {
  // Position 0 is refused before the subtraction could wrap. In 10 bytes, a double at position 3
  // fits (2 + 8 = 10), while one at 4 throws.
  if (position < 1 || position - 1 + count > bytes.size()) throw PastEndOfFile();
}

inline unsigned byteAt(std::string_view bytes, std::size_t position) {
  // Without the unsigned cast, a byte above 127 could turn negative and spoil the bits above it.
  return static_cast<unsigned char>(bytes[position - 1]);
}

inline double littleEndianDouble(std::string_view bytes, std::size_t position) {
  needBytes(bytes, position, 8);
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i)
    bits = (bits << 8) | byteAt(bytes, position + static_cast<std::size_t>(i));
  double value;
  // Copies the bit pattern unchanged, where a cast would convert the integer's value.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline std::int16_t littleEndianInt16(std::string_view bytes, std::size_t position) {
  needBytes(bytes, position, 2);
  // The bytes FE FF give 0xFFFE, which becomes -2 as a signed value.
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(byteAt(bytes, position) | (byteAt(bytes, position + 1) << 8)));
}

inline std::uint32_t littleEndianUint32(std::string_view bytes, std::size_t position) {
  needBytes(bytes, position, 4);
  std::uint32_t v = 0;
  for (std::size_t i = 4; i-- > 0;) v = (v << 8) | byteAt(bytes, position + i);
  return v;
}

inline float littleEndianFloat(std::string_view bytes, std::size_t position) {
  const std::uint32_t bits = littleEndianUint32(bytes, position);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline std::int32_t bigEndianInt32(std::string_view bytes, std::size_t position) {
  needBytes(bytes, position, 4);
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | byteAt(bytes, position + i);
  return static_cast<std::int32_t>(v);
}

}  // namespace difral
