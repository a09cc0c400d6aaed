#pragma once
// Where analytics and attribution events go: a file, a collector, a recorder for tests.
// A back end that cannot take an event says so in its result; the caller decides what to do.

#include <string>

#include "engine/platform/AnalyticsEvent.h"

namespace engine {

struct SendResult {
  bool ok = true;
  std::string error;  // what went wrong; never contains event parameters
  static SendResult Ok() { return {}; }
  static SendResult Fail(std::string why) { return {false, std::move(why)}; }
};

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual const char* name() const = 0;
  virtual SendResult Send(const AnalyticsEvent& event) = 0;
  // Pushes out anything buffered (end of run, app paused).
  virtual void Flush() {}
};

}  // namespace engine
