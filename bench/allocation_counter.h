#pragma once

// Counts heap allocations through a replaced global operator new, so a
// benchmark can report allocations per steady frame. Include it in exactly one
// file of a benchmark executable.

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free; the compiler, seeing both inlined,
// would flag them as a mismatched new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
