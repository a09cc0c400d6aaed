#pragma once
// Analytics back end that keeps every event in memory, for tests and tools. It can be told to
// refuse events, to check how callers handle a failing back end.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AnalyticsBackend.h"

namespace engine {

class MemoryAnalytics : public AnalyticsBackend {
 public:
  std::vector<AnalyticsEvent> events;
  std::string failWith;  // non-empty: every Send fails with this message

  const char* name() const override { return "memory"; }
  SendResult Send(const AnalyticsEvent& event) override {
    if (!failWith.empty()) return SendResult::Fail(failWith);
    events.push_back(event);
    return SendResult::Ok();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.name);
    return out;
  }
  int Count(std::string_view name) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const AnalyticsEvent& e) { return e.name == name; }));
  }
  const AnalyticsEvent* Last(std::string_view name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
};

}  // namespace engine
