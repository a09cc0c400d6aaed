#pragma once
// Counts heap allocations. Linking the tt_allocation_counter library into a program replaces
// the global operator new with one that counts, per thread, every allocation it makes; the
// frame-budget test and benchmark use it to prove a frame allocates nothing.

#include <cstddef>
#include <cstdint>

namespace testing_support {

// Allocations the calling thread has made through operator new since it started.
uint64_t AllocationsOnThisThread();
// Calls `hook` with the size of every allocation the calling thread makes until it is reset
// (nullptr); allocations the hook itself makes are not reported. For tracing where they come
// from.
void SetAllocationHook(void (*hook)(std::size_t size));

}  // namespace testing_support
