#pragma once
// The analytics and attribution back ends of a world. The app fills the lists (a JSON-lines
// file in the data folder, an optional collector); tests put a MemoryAnalytics in. The game's
// tracking facade forwards its events to them.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/platform/AnalyticsBackend.h"

namespace engine {

struct AnalyticsOptions {
  std::filesystem::path dataDir;  // the file back end writes analytics.jsonl here; empty: none
  std::string collectorUrl;       // optional http(s) collector
};

class AnalyticsService : public Subsystem {
 public:
  std::vector<std::shared_ptr<AnalyticsBackend>> analytics;
  std::vector<std::shared_ptr<AnalyticsBackend>> attribution;

  ~AnalyticsService() override { FlushAll(); }
  void FlushAll();

  // Adds a service with the file back end (both lists) and, when a URL is given, the collector.
  static AnalyticsService& Install(World& world, const AnalyticsOptions& options);
};

}  // namespace engine
