/*
 * The replaced operators new lead to one allocate() that notes the requested size and takes the
 * memory from malloc, and the replaced deletes hand it to free. The pairing must hold across the
 * plain, array, sized and nothrow forms, since a block got through one may be released through
 * another.
 */
#include "support/allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace difral::testing {

namespace {
// Constant initialization makes this usable by allocations that run before main, while other
// globals are still being built.
std::atomic<std::size_t> largest{0};

void* allocate(std::size_t size) {
  std::size_t seen = largest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once another thread has stored a size at
  // least as large.
  while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
  // malloc(0) may return null, which would pass for a failure here, so an empty request takes one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void resetLargestAllocation() { largest = 0; }
std::size_t largestAllocation() { return largest; }

}  // namespace difral::testing

void* operator new(std::size_t size) { return difral::testing::allocate(size); }
void* operator new[](std::size_t size) { return difral::testing::allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The standard library's temporary buffers (std::stable_sort) come from the nothrow forms: they
// must share the allocator of the plain ones.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return difral::testing::allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
