#pragma once
// Analytics back end that posts events in batches to a collector URL (http or https) as
// {"events": [ … ]}. Sending only queues the event; a worker thread posts a batch when enough
// events are waiting, after a quiet interval, or on Flush. A failed post keeps its events for
// the next attempt, up to a cap, so a collector that is down never grows memory without bound.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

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
  ~HttpAnalyticsCollector() override;  // posts what is left (bounded by the timeouts)
  HttpAnalyticsCollector(const HttpAnalyticsCollector&) = delete;
  HttpAnalyticsCollector& operator=(const HttpAnalyticsCollector&) = delete;

  const char* name() const override { return "collector"; }
  SendResult Send(const AnalyticsEvent& event) override;
  // Asks the worker to post everything queued now and waits until it tried.
  void Flush() override;

  size_t posted() const;   // events the collector accepted
  size_t dropped() const;  // events dropped because the queue was full
  size_t queued() const;

 private:
  void Run();
  bool Post(const std::string& body);

  HttpCollectorOptions options_;
  Target target_;
  bool valid_ = false;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable flushed_;
  struct Queued {
    uint64_t seq;
    std::string json;
  };
  std::deque<Queued> queue_;  // serialised events, oldest first
  uint64_t nextSeq_ = 1;
  size_t posted_ = 0, dropped_ = 0;
  uint64_t flushRequests_ = 0, flushesDone_ = 0;
  bool stop_ = false;
  bool failing_ = false;  // log a failure once per streak
  std::thread worker_;
};

}  // namespace engine
