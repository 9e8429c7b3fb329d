#pragma once
// Large buffers filled at once (a file read whole, a pattern's columns) cost a page fault every
// 4 KB when first touched; backed by the system's large pages they cost a few. The hint is
// only a hint: where the system has no large pages, nothing changes.
#include <cstddef>
#include <string>
#include <vector>

namespace difral {

// Asks for large pages under the whole 2 MB pages of [data, data + size) that are not yet
// touched. Buffers below a few megabytes are left as they are.
void preferLargePages(const void* data, std::size_t size);

// Reserves room for `count` elements, on large pages where they help.
template <typename T>
void reserveLarge(std::vector<T>& values, std::size_t count) {
  values.reserve(count);
  preferLargePages(values.data(), values.capacity() * sizeof(T));
}

inline void reserveLarge(std::string& bytes, std::size_t count) {
  bytes.reserve(count);
  preferLargePages(bytes.data(), bytes.capacity());
}

}  // namespace difral
