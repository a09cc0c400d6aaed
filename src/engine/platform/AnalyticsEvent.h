#pragma once
// One analytics or attribution event as the back ends receive it: when, what, and a few
// named parameters whose values are texts or integers.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using AnalyticsValue = std::variant<std::string, int64_t>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

enum class AnalyticsChannel { Analytics, Attribution };

struct AnalyticsEvent {
  AnalyticsChannel channel = AnalyticsChannel::Analytics;
  std::string name;
  AnalyticsParams params;
  std::string wallTime;   // UTC, ISO 8601 with milliseconds
  double runSeconds = 0;  // real seconds since the world began (virtual in headless runs)

  // {"time": …, "run_s": …, "kind": "analytics"|"attribution", "event": name, "params": {…}}
  nlohmann::json ToJson() const;
  // The text or integer value of a parameter; nullptr when absent.
  const AnalyticsValue* Find(std::string_view key) const;
};

// The current UTC time as "2026-12-23T03:40:12.123Z".
std::string UtcTimestamp();

}  // namespace engine
