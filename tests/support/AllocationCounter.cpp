/*
 * Replaces the global operator new and delete so that the new forms defined here go through
 * Allocate, which counts the call, tells the hook its size and takes the memory from the C heap.
 * The deletes all call free, which is valid for both malloc and aligned_alloc memory. The count
 * and the hook are kept per thread, so a test measures only its own thread's work.
 */
#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// Plain thread-local storage: reading and bumping it never allocates.
thread_local uint64_t tAllocations = 0;
thread_local void (*tHook)(std::size_t) = nullptr;
// True while the hook runs: an allocation made inside the hook is still counted but doesn't call
// the hook again, which would recurse without end.
thread_local bool tInHook = false;

void* Allocate(std::size_t size, std::size_t align) {
  ++tAllocations;
  if (tHook && !tInHook) {
    tInHook = true;
    tHook(size);
    tInHook = false;
  }
  // malloc(0) may return null, which the check below would take for running out of memory.
  if (size == 0) size = 1;
  // The plain forms pass 0 and use malloc. aligned_alloc gets a size rounded up to a multiple of
  // the alignment: 40 bytes at 32 become 64.
  void* p = align > alignof(std::max_align_t)
                ? std::aligned_alloc(align, (size + align - 1) / align * align)
                : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

namespace testing_support {
uint64_t AllocationsOnThisThread() { return tAllocations; }
void SetAllocationHook(void (*hook)(std::size_t)) { tHook = hook; }
}  // namespace testing_support

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t align) {
  return Allocate(size, std::size_t(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return Allocate(size, std::size_t(align));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size, 0);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
