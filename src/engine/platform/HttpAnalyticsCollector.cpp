#include "engine/platform/HttpAnalyticsCollector.h"

#include <chrono>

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

HttpAnalyticsCollector::HttpAnalyticsCollector(HttpCollectorOptions options)
    : options_(std::move(options)) {
  std::string why;
  valid_ = ParseUrl(options_.url, target_, &why);
  if (!valid_) {
    Debug::LogError("Analytics collector disabled: " + why);
    return;
  }
  if (options_.batchSize == 0) options_.batchSize = 1;
  worker_ = std::thread([this] { Run(); });
}

HttpAnalyticsCollector::~HttpAnalyticsCollector() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

SendResult HttpAnalyticsCollector::Send(const AnalyticsEvent& event) {
  if (!valid_) return SendResult::Fail("the analytics collector URL is not usable");
  std::string line = event.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  bool wakeNow;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({nextSeq_++, std::move(line)});
    while (queue_.size() > options_.maxQueued) {
      queue_.pop_front();
      ++dropped_;
    }
    wakeNow = queue_.size() >= options_.batchSize;
  }
  if (wakeNow) wake_.notify_all();
  return SendResult::Ok();
}

void HttpAnalyticsCollector::Flush() {
  if (!valid_) return;
  std::unique_lock lock(mutex_);
  uint64_t ticket = ++flushRequests_;
  wake_.notify_all();
  flushed_.wait(lock, [&] { return flushesDone_ >= ticket || stop_; });
}

size_t HttpAnalyticsCollector::posted() const {
  std::lock_guard lock(mutex_);
  return posted_;
}
size_t HttpAnalyticsCollector::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}
size_t HttpAnalyticsCollector::queued() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

bool HttpAnalyticsCollector::Post(const std::string& body) {
  std::string base = target_.scheme + "://" + target_.host + ":" + std::to_string(target_.port);
  httplib::Client client(base);
  client.set_connection_timeout(options_.connectTimeoutSeconds, 0);
  client.set_read_timeout(options_.readTimeoutSeconds, 0);
  client.set_write_timeout(options_.readTimeoutSeconds, 0);
  client.set_follow_location(false);
  auto res = client.Post(target_.path, body, "application/json");
  if (res && res->status >= 200 && res->status < 300) return true;
  std::string why =
      res ? "HTTP status " + std::to_string(res->status) : httplib::to_string(res.error());
  std::lock_guard lock(mutex_);
  if (!failing_) Debug::LogError("Analytics collector post to " + target_.host + " failed: " + why);
  failing_ = true;
  return false;
}

void HttpAnalyticsCollector::Run() {
  using clock = std::chrono::steady_clock;
  std::unique_lock lock(mutex_);
  auto interval = std::chrono::duration_cast<clock::duration>(
      std::chrono::duration<double>(options_.intervalSeconds));
  for (;;) {
    wake_.wait_for(lock, interval, [&] {
      return stop_ || flushRequests_ > flushesDone_ || queue_.size() >= options_.batchSize;
    });
    uint64_t flushTarget = flushRequests_;
    bool stopping = stop_;
    // Post what waits, batch by batch; a failure keeps the batch and ends this round.
    while (!queue_.empty()) {
      size_t n = std::min(queue_.size(), options_.batchSize);
      std::string body = "{\"events\":[";
      for (size_t i = 0; i < n; ++i) {
        if (i) body += ',';
        body += queue_[i].json;
      }
      body += "]}";
      uint64_t lastSeq = queue_[n - 1].seq;
      lock.unlock();
      bool ok = Post(body);
      lock.lock();
      if (!ok) break;
      failing_ = false;
      // Events may have been dropped from the front while posting: remove by sequence number.
      while (!queue_.empty() && queue_.front().seq <= lastSeq) queue_.pop_front();
      posted_ += n;
      if (!stopping && flushTarget == flushesDone_ && queue_.size() < options_.batchSize) break;
    }
    flushesDone_ = flushTarget;
    flushed_.notify_all();
    if (stopping || stop_) {
      flushed_.notify_all();
      return;
    }
  }
}

}  // namespace engine
