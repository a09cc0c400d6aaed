#pragma once
// Calls the start-up shell makes into services that sit beside it (analytics). They
// go through these hooks so the start-up core stays free of the facades built on top of it;
// each facade sets its hook when it is created and clears it when it goes.

#include <functional>
#include <string>

namespace game {

struct ShellHooks {
  static inline std::function<void(const std::string& event)> trackEvent;

  static void TrackEvent(const std::string& event) {
    if (trackEvent) trackEvent(event);
  }
};

}  // namespace game
