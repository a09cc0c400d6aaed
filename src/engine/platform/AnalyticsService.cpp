/*
 * Builds a world's back ends from the options and flushes them on request and at destruction.
 */
#include "engine/platform/AnalyticsService.h"

#include "engine/core/World.h"
#include "engine/platform/HttpAnalyticsCollector.h"
#include "engine/platform/JsonLinesAnalytics.h"

namespace engine {

void AnalyticsService::FlushAll() {
  for (auto& b : analytics) b->Flush();
  for (auto& b : attribution) b->Flush();
}

AnalyticsService& AnalyticsService::Install(World& world, const AnalyticsOptions& options) {
  auto& service = world.AddSystem<AnalyticsService>();
  if (!options.dataDir.empty()) {
    auto file =
        std::make_shared<JsonLinesAnalytics>(options.dataDir / JsonLinesAnalytics::kFileName);
    // Both lists hold the same object, so they write to one file, and FlushAll flushes it twice.
    service.analytics.push_back(file);
    service.attribution.push_back(file);
  }
  // With both options empty the lists stay empty and FlushAll has nothing to do.
  if (!options.collectorUrl.empty()) {
    HttpCollectorOptions co;
    co.url = options.collectorUrl;
    auto collector = std::make_shared<HttpAnalyticsCollector>(co);
    service.analytics.push_back(collector);
    service.attribution.push_back(collector);
  }
  return service;
}

}  // namespace engine
