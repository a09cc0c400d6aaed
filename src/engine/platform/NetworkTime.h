#pragma once
// Network time: the Date header of an HTTP answer from a configured URL, kept as an offset
// from the system clock. Until (or unless) that answer comes, Now() is the system clock and
// usingFallback() says so. With no URL configured the system clock is the time source and
// counts as loaded; with a URL that fails, the time is not loaded (a cooldown that must not be
// cheated by changing the device clock then waits) and Now() still answers from the system.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"

namespace engine {

class HttpClient;

class NetworkTime : public Subsystem {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // `http` may be null (then only the system clock is used).
  explicit NetworkTime(HttpClient* http) : http_(http) {}

  // Asks `url` for the time; an empty URL makes the system clock the source.
  void Fetch(const std::string& url);
  bool fetching() const { return fetching_; }

  bool IsTimeLoaded() const { return loaded_; }
  bool usingFallback() const { return !fromNetwork_; }
  TimePoint Now() const;
  // For tests: the system clock the offset is measured against.
  void SetSystemClock(std::function<TimePoint()> clock) { system_ = std::move(clock); }

  // Parses an HTTP date (IMF-fixdate, RFC 850 or asctime form, always UTC).
  static std::optional<TimePoint> ParseHttpDate(std::string_view text);

 private:
  TimePoint System() const { return system_ ? system_() : std::chrono::system_clock::now(); }

  HttpClient* http_;
  std::function<TimePoint()> system_;
  std::chrono::system_clock::duration offset_{};
  bool loaded_ = false, fromNetwork_ = false, fetching_ = false;
};

}  // namespace engine
