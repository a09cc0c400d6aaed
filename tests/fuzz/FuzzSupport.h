#pragma once
// Shared by the fuzz programs: the input as text, and quiet logging (every rejected input logs
// an error line, and printing millions of them would be most of the time spent).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void Quiet() {
  static bool once = [] {
    engine::Debug::SetEchoToStderr(false);
    return true;
  }();
  (void)once;
}

}  // namespace fuzz
