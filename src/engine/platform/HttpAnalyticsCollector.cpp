/*
 * Queues events as JSON text and posts them in batches from a detached worker thread. Send and
 * Flush change the shared state under its mutex and wake the worker; Run takes batches from the
 * front of the queue, and Post carries them to the collector. The worker holds its own reference
 * to the shared state, so it can outlive the collector object. An unusable URL starts no worker,
 * and the calls then return early.
 */
#include "engine/platform/HttpAnalyticsCollector.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/core/Debug.h"
#include "engine/core/Numbers.h"

namespace engine {

bool HttpAnalyticsCollector::ParseUrl(const std::string& url, Target& out, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  auto sep = url.find("://");
  if (sep == std::string::npos) return fail("the collector URL needs http:// or https://");
  out.scheme = url.substr(0, sep);
  if (out.scheme != "http" && out.scheme != "https")
    return fail("the collector URL must use http or https");
  std::string rest = url.substr(sep + 3);
  auto slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  out.path = slash == std::string::npos ? "/" : rest.substr(slash);
  if (authority.find('@') != std::string::npos)
    return fail("the collector URL must not carry a user name or password");
  out.port = out.scheme == "https" ? 443 : 80;
  auto colon = authority.rfind(':');
  if (colon != std::string::npos && authority.find(']') == std::string::npos) {
    std::string port = authority.substr(colon + 1);
    // Text that yields no number becomes 0 and so fails the range check below.
    int p = ParseInt<int>(port).value_or(0);
    if (p < 1 || p > 65535) return fail("the collector URL has a bad port");
    out.port = p;
    authority = authority.substr(0, colon);
  }
  if (authority.empty()) return fail("the collector URL has no host");
  for (char c : out.path)
    if (static_cast<unsigned char>(c) < 0x21)
      return fail("the collector URL path has spaces or control characters");
  out.host = authority;
  return true;
}

// State owned jointly by the collector and its worker. The mutex guards everything except options
// and target, which are set before the thread starts and only read afterwards, so Post may read
// them unlocked.
struct HttpAnalyticsCollector::Shared {
  HttpCollectorOptions options;
  Target target;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable flushed;
  struct Queued {
    uint64_t seq;
    std::string json;
  };
  std::deque<Queued> queue;  // serialised events, oldest first
  // Numbers rise by one per event and are not reused, so a batch can be recognised after the queue
  // has shifted.
  uint64_t nextSeq = 1;
  size_t posted = 0, dropped = 0;
  // A flush is pending while flushRequests is above flushesDone. The worker raises flushesDone to
  // the request count it saw at the start of a round.
  uint64_t flushRequests = 0, flushesDone = 0;
  bool stop = false;      // the collector is gone or going: post what is left once, then end
  bool finished = false;  // the worker ended
  bool failing = false;   // log a failure once per streak
};

HttpAnalyticsCollector::HttpAnalyticsCollector(HttpCollectorOptions options)
    : shared_(std::make_shared<Shared>()) {
  shared_->options = std::move(options);
  std::string why;
  valid_ = ParseUrl(shared_->options.url, shared_->target, &why);
  if (!valid_) {
    Debug::LogError("Analytics collector disabled: " + why);
    return;
  }
  // A batch size of 0 would keep the worker's wait condition true and make it read the element
  // before the first one of the queue.
  if (shared_->options.batchSize == 0) shared_->options.batchSize = 1;
  // The thread gets its own shared_ptr copy, which keeps Shared alive after the collector is
  // destroyed.
  std::thread(Run, shared_).detach();
}

HttpAnalyticsCollector::~HttpAnalyticsCollector() {
  if (!valid_) return;
  std::unique_lock lock(shared_->mutex);
  // Set under the mutex so that the worker cannot miss it between testing its condition and going
  // to sleep.
  shared_->stop = true;
  shared_->wake.notify_all();
  // A quick last post gets its chance; a slow collector is not waited for.
  shared_->flushed.wait_for(lock, std::chrono::milliseconds(kExitWaitMilliseconds),
                            [&] { return shared_->finished; });
}

SendResult HttpAnalyticsCollector::Send(const AnalyticsEvent& event) {
  if (!valid_) return SendResult::Fail("the analytics collector URL is not usable");
  // Serialised before the lock is taken, to keep the locked part short. Invalid UTF-8 is replaced;
  // the default handler would throw.
  std::string line = event.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Shared& sh = *shared_;
  bool wakeNow;
  {
    std::lock_guard lock(sh.mutex);
    sh.queue.push_back({sh.nextSeq++, std::move(line)});
    // With maxQueued at 5000, the 5001st waiting event pushes out the oldest. Ok is still
    // returned, since it only means that the event was queued.
    while (sh.queue.size() > sh.options.maxQueued) {
      sh.queue.pop_front();
      ++sh.dropped;
    }
    wakeNow = sh.queue.size() >= sh.options.batchSize;
  }
  if (wakeNow) sh.wake.notify_all();
  return SendResult::Ok();
}

void HttpAnalyticsCollector::Flush() {
  if (!valid_) return;
  {
    std::lock_guard lock(shared_->mutex);
    ++shared_->flushRequests;
  }
  shared_->wake.notify_all();
}

bool HttpAnalyticsCollector::WaitUntilFlushed(double seconds) {
  if (!valid_) return true;
  std::unique_lock lock(shared_->mutex);
  // Covers the flushes asked for up to now: with 3 requested and 2 done it waits for the third,
  // and later requests do not extend the wait. A flush counts as done even when its post failed.
  uint64_t ticket = shared_->flushRequests;
  return shared_->flushed.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
    return shared_->flushesDone >= ticket || shared_->finished;
  });
}

size_t HttpAnalyticsCollector::posted() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->posted;
}
size_t HttpAnalyticsCollector::dropped() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->dropped;
}
size_t HttpAnalyticsCollector::queued() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->queue.size();
}

bool HttpAnalyticsCollector::Post(Shared& sh, const std::string& body) {
  const Target& target = sh.target;
  std::string base = target.scheme + "://" + target.host + ":" + std::to_string(target.port);
  httplib::Client client(base);
  client.set_connection_timeout(sh.options.connectTimeoutSeconds, 0);
  client.set_read_timeout(sh.options.readTimeoutSeconds, 0);
  client.set_write_timeout(sh.options.readTimeoutSeconds, 0);
  client.set_follow_location(false);
  auto res = client.Post(target.path, body, "application/json");
  // Redirects are not followed, so a 3xx answer counts as a failure like any other status outside
  // 200 to 299.
  if (res && res->status >= 200 && res->status < 300) return true;
  std::string why =
      res ? "HTTP status " + std::to_string(res->status) : httplib::to_string(res.error());
  // The caller must not hold the mutex here; Run releases it before calling Post.
  std::lock_guard lock(sh.mutex);
  // Once the collector is gone the game may be shutting down: no more log lines from here.
  if (!sh.failing && !sh.stop)
    Debug::LogError("Analytics collector post to " + target.host + " failed: " + why);
  sh.failing = true;
  return false;
}

void HttpAnalyticsCollector::Run(std::shared_ptr<Shared> shared) {
  using clock = std::chrono::steady_clock;
  Shared& sh = *shared;
  std::unique_lock lock(sh.mutex);
  auto interval = std::chrono::duration_cast<clock::duration>(
      std::chrono::duration<double>(sh.options.intervalSeconds));
  for (;;) {
    // The lock is released while waiting. A time-out also goes on to the loop below, which is how
    // a batch that is not full gets posted.
    sh.wake.wait_for(lock, interval, [&] {
      return sh.stop || sh.flushRequests > sh.flushesDone ||
             sh.queue.size() >= sh.options.batchSize;
    });
    // Read once per round: a Flush that arrives during a post stays pending and makes the next
    // wait return at once.
    uint64_t flushTarget = sh.flushRequests;
    bool stopping = sh.stop;
    // Post what waits, batch by batch; a failure keeps the batch and ends this round.
    while (!sh.queue.empty()) {
      // With 120 events waiting and a batch size of 50, a flush posts 50, 50 and 20. Without a
      // flush the round ends after the second batch, and the last 20 wait.
      size_t n = std::min(sh.queue.size(), sh.options.batchSize);
      std::string body = "{\"events\":[";
      for (size_t i = 0; i < n; ++i) {
        if (i) body += ',';
        body += sh.queue[i].json;
      }
      body += "]}";
      uint64_t lastSeq = sh.queue[n - 1].seq;
      // Unlocked during the transfer so that Send on the game's thread is not held up by the
      // network.
      lock.unlock();
      bool ok = Post(sh, body);
      lock.lock();
      if (!ok) break;
      sh.failing = false;
      // Events may have been dropped from the front while posting: remove by sequence number.
      while (!sh.queue.empty() && sh.queue.front().seq <= lastSeq) sh.queue.pop_front();
      sh.posted += n;
      // Without a stop or a flush to serve, only full batches are worth another post in this
      // round.
      if (!stopping && flushTarget == sh.flushesDone && sh.queue.size() < sh.options.batchSize)
        break;
    }
    sh.flushesDone = flushTarget;
    if (stopping || sh.stop) {
      // Set before the notification, because the destructor and WaitUntilFlushed test it when they
      // wake.
      sh.finished = true;
      sh.flushed.notify_all();
      return;
    }
    sh.flushed.notify_all();
  }
}

}  // namespace engine
