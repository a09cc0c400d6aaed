#pragma once
// Analytics back end that posts events in batches to a collector URL (http or https) as
// {"events": [ … ]}. Sending only queues the event; a worker thread posts a batch when enough
// events are waiting, after a quiet interval, or on Flush. A failed post keeps its events for
// the next attempt, up to a cap, so a collector that is down never grows memory without bound.
// Nothing on the game's thread ever waits for the collector: Flush only asks the worker, and
// destruction gives the worker a few milliseconds to finish before leaving it to end alone
// (it owns what it needs), so a collector that never answers cannot hold up a pause or exit.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/platform/AnalyticsBackend.h"

namespace engine {

struct HttpCollectorOptions {
  std::string url;              // http://host[:port]/path or https://…
  size_t batchSize = 50;        // post once this many events wait
  double intervalSeconds = 10;  // or once the oldest waiting event is this old
  size_t maxQueued = 5000;      // beyond this the oldest events are dropped
  int connectTimeoutSeconds = 3;
  int readTimeoutSeconds = 5;
};

class HttpAnalyticsCollector : public AnalyticsBackend {
 public:
  // Splits an http(s) URL; false (with a reason) for anything else.
  struct Target {
    std::string scheme, host, path;
    int port = 0;
  };
  static bool ParseUrl(const std::string& url, Target& out, std::string* why);

  // Check the URL with ParseUrl first; a bad one makes every Send fail.
  explicit HttpAnalyticsCollector(HttpCollectorOptions options);
  ~HttpAnalyticsCollector() override;  // asks the worker to post what is left; never waits long
  HttpAnalyticsCollector(const HttpAnalyticsCollector&) = delete;
  HttpAnalyticsCollector& operator=(const HttpAnalyticsCollector&) = delete;

  const char* name() const override { return "collector"; }
  SendResult Send(const AnalyticsEvent& event) override;
  // Asks the worker to post everything queued now; returns at once.
  void Flush() override;
  // Waits until the worker tried every flush asked for so far, at most `seconds`; false on
  // time-out. For tools and tests that need the result; the game never calls it.
  bool WaitUntilFlushed(double seconds);

  size_t posted() const;   // events the collector accepted
  size_t dropped() const;  // events dropped because the queue was full
  size_t queued() const;

  // How long destruction waits for the worker before leaving it to finish alone.
  static constexpr int kExitWaitMilliseconds = 20;

 private:
  struct Shared;  // what the worker owns with us: options, queue, counters
  static void Run(std::shared_ptr<Shared> shared);
  static bool Post(Shared& shared, const std::string& body);

  bool valid_ = false;
  std::shared_ptr<Shared> shared_;
};

}  // namespace engine
