#pragma once
// Scanning text many bytes at a time. Eight bytes at a time: a word whose bytes are marked, in
// their top bits, where they equal a given byte, exact for every byte (no carry crosses from
// one byte into the next). Sixteen at a time: a mask of the bytes that equal a given byte.
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace difral::text::word {

// Words are read in the byte order that makes the first byte the lowest.
inline constexpr bool kScan = std::endian::native == std::endian::little;

inline constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
inline constexpr std::uint64_t kTops = 0x8080808080808080ULL;
inline constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

inline std::uint64_t wordAt(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

inline std::uint64_t bytesEqual(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kEachByte * static_cast<unsigned char>(c));
  return ~(((x & kLow7) + kLow7) | x) & kTops;
}

// The number of marked bytes of a word from bytesEqual.
inline long markedCount(std::uint64_t marks) {
  return static_cast<long>(((marks >> 7) * kEachByte) >> 56);
}

// Sixteen bytes at a time: bit i of the result is set where byte i of the 16 at p equals c.
// From two words, for machines without a vector compare (and to check the one below).
inline unsigned matches16ByWords(const char* p, char c) {
  // The top bits of the marks gathered into the top byte, byte k's at bit k.
  auto bits = [](std::uint64_t marks) {
    return static_cast<unsigned>(((marks >> 7) * 0x0102040810204080ULL) >> 56);
  };
  return bits(bytesEqual(wordAt(p), c)) | (bits(bytesEqual(wordAt(p + 8), c)) << 8);
}

// The same, one compare of a vector register where the machine has one.
inline unsigned matches16(const char* p, char c) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
#else
  return matches16ByWords(p, c);
#endif
}

}  // namespace difral::text::word
