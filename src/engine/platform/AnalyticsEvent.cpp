/*
 * Turns an event into the JSON object handed to back ends, looks up one parameter by name, and
 * formats the current UTC time as text.
 */
#include "engine/platform/AnalyticsEvent.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

nlohmann::json AnalyticsEvent::ToJson() const {
  nlohmann::json params_json = nlohmann::json::object();
  for (const auto& param : params) {
    // A repeated name overwrites its slot, so the JSON keeps the last value, while Find returns
    // the first.
    nlohmann::json& slot = params_json[param.first];
    std::visit([&slot](const auto& v) { slot = v; }, param.second);
  }
  return {{"time", wallTime},
          {"run_s", runSeconds},
          {"kind", channel == AnalyticsChannel::Analytics ? "analytics" : "attribution"},
          {"event", name},
          {"params", std::move(params_json)}};
}

// The pointer reaches into params, so changing that vector can invalidate it.
const AnalyticsValue* AnalyticsEvent::Find(std::string_view key) const {
  for (const auto& [k, v] : params)
    if (k == key) return &v;
  return nullptr;
}

std::string UtcTimestamp() {
  using namespace std::chrono;
  auto now = system_clock::now();
  // The part below a whole second: 1700000000123 ms gives 123.
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

}  // namespace engine
