#pragma once
// Analytics back end that appends one JSON line per event to a file in the player's data
// folder. Every line is flushed as it is written, so a crash loses at most the line in flight.

#include <cstdio>
#include <filesystem>

#include "engine/platform/AnalyticsBackend.h"

namespace engine {

class JsonLinesAnalytics : public AnalyticsBackend {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit JsonLinesAnalytics(std::filesystem::path file);
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  const char* name() const override { return "file"; }
  SendResult Send(const AnalyticsEvent& event) override;
  void Flush() override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::FILE* out_ = nullptr;
  bool openFailed_ = false;
};

}  // namespace engine
