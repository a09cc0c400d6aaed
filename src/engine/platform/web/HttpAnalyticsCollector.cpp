// The analytics collector in the browser build: not available. The page takes no collector
// URL (see src/app/web/page.js), so this only answers if a build passes one some other way:
// every event is refused with a reason, and nothing is queued.
#include "engine/platform/HttpAnalyticsCollector.h"

#include "engine/core/Debug.h"
#include "engine/platform/HttpClient.h"

namespace engine {

struct HttpAnalyticsCollector::Shared {};

bool HttpAnalyticsCollector::ParseUrl(const std::string& url, Target& out, std::string* why) {
  HttpUrl parsed;
  if (!ParseHttpUrl(url, &parsed, why)) return false;
  out = {parsed.scheme, parsed.host, parsed.path, parsed.port};
  return true;
}

HttpAnalyticsCollector::HttpAnalyticsCollector(HttpCollectorOptions options) {
  valid_ = false;
  Debug::LogError("Analytics collector disabled: the browser build posts no analytics (" +
                  options.url + ")");
}

HttpAnalyticsCollector::~HttpAnalyticsCollector() = default;

SendResult HttpAnalyticsCollector::Send(const AnalyticsEvent&) {
  return SendResult::Fail("the browser build posts no analytics");
}

void HttpAnalyticsCollector::Flush() {}
bool HttpAnalyticsCollector::WaitUntilFlushed(double) { return true; }
size_t HttpAnalyticsCollector::posted() const { return 0; }
size_t HttpAnalyticsCollector::dropped() const { return 0; }
size_t HttpAnalyticsCollector::queued() const { return 0; }
void HttpAnalyticsCollector::Run(std::shared_ptr<Shared>) {}
bool HttpAnalyticsCollector::Post(Shared&, const std::string&) { return false; }

}  // namespace engine
