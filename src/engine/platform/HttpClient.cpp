/*
 * Runs each download on its own worker thread and hands the result back on the thread that calls
 * Deliver. Start creates a Job and launches Run, which performs the GET, follows redirects within
 * the same origin, enforces the limits and decodes images. Deliver collects finished jobs, answers
 * for those past their deadline, and calls the callbacks. The job lists belong to the main thread
 * alone; a worker touches only its own Job, whose mutex and done flag coordinate the two sides.
 */
#include "engine/platform/HttpClient.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include <httplib.h>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

// Where Debian (and most Linux systems) keep the trusted certificate authorities.
constexpr const char* kCertificateBundle = "/etc/ssl/certs/ca-certificates.crt";

void SetTimeout(double seconds, time_t& sec, time_t& usec) {
  // The floor of one millisecond keeps zero or negative settings from becoming a zero time-out. A
  // value of 2.5 gives 2 s and 500000 µs.
  seconds = std::max(0.001, seconds);
  sec = static_cast<time_t>(seconds);
  usec = static_cast<time_t>(std::lround((seconds - static_cast<double>(sec)) * 1e6));
}

}  // namespace

// One request. The settings are written before the worker starts, and the callbacks are touched
// only by the main thread. The mutex guards client and stopRequested; response and decoded belong
// to the worker until done is set.
struct HttpClient::Job {
  uint64_t id = 0;
  HttpUrl url;
  HttpOptions options;
  ImageLimits limits;
  bool image = false;
  TextCallback text;
  ImageCallback picture;
  Clock::time_point deadline;

  // Shared with the worker.
  std::mutex mutex;
  // Points to a local variable of Run, so it may be used only under the mutex and while not null.
  httplib::Client* client = nullptr;  // while the worker's request runs
  bool stopRequested = false;
  std::atomic<bool> done{false};
  HttpResponse response;
  HttpImage decoded;

  std::thread thread;
  bool delivered = false;
};

HttpClient::HttpClient(HttpOptions defaults) : defaults_(defaults) {}

// Stops and joins every worker, abandoned ones included, because each holds a reference to its
// Job. Callbacks that are still outstanding are not called.
HttpClient::~HttpClient() {
  for (auto* list : {&jobs_, &abandoned_})
    for (auto& job : *list) {
      {
        std::lock_guard lock(job->mutex);
        job->stopRequested = true;
        if (job->client) job->client->stop();
      }
      if (job->thread.joinable()) job->thread.join();
    }
}

uint64_t HttpClient::Start(std::string url, HttpOptions options, ImageLimits limits, bool image,
                           TextCallback text, ImageCallback picture) {
  auto job = std::make_unique<Job>();
  job->id = nextId_++;
  job->options = options;
  job->limits = limits;
  job->image = image;
  job->text = std::move(text);
  job->picture = std::move(picture);
  // Counted from the call, so connecting, redirects and reading all share it. A negative setting
  // becomes 0.
  job->deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::max(0.0, options.deadlineSeconds)));
  // A refused request starts no thread and is marked done at once. Its callback still waits for
  // Deliver, so it does not run inside Start.
  if (std::string refused = Refusal(url, &job->url); !refused.empty()) {
    job->response.error = refused;
    job->done = true;
  } else {
    // The Job lives on the heap, so this reference stays valid when its unique_ptr moves into
    // jobs_ and later between lists.
    Job& j = *job;
    job->thread = std::thread([&j] { Run(j); });
  }
  uint64_t id = job->id;
  jobs_.push_back(std::move(job));
  return id;
}

namespace {

constexpr int kMaxRedirects = 5;

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The path a redirect's Location leads to on the same scheme, host and port as `from`, or
// nothing (with the reason) when it leads anywhere else: another host, another scheme (a
// "file://" location is not a path of ours), or no usable location at all.
std::optional<std::string> SameOriginTarget(const HttpUrl& from, const std::string& currentPath,
                                            const std::string& location, std::string* why) {
  if (location.empty()) {
    *why = "a redirect without a location";
    return std::nullopt;
  }
  for (char c : location)
    if (static_cast<unsigned char>(c) < 0x21) {
      *why = "a redirect location with spaces or control characters";
      return std::nullopt;
    }
  // A single leading slash is a path on this host; two slashes would name another host and are
  // refused below.
  if (location.front() == '/' && location.rfind("//", 0) != 0) return location;
  if (location.find("://") == std::string::npos && location.rfind("//", 0) != 0) {
    // Catches forms such as "mailto:x", which have a scheme but no "://".
    if (location.find(':') != std::string::npos) {
      *why = "a redirect to \"" + location + "\", which is not a web address";
      return std::nullopt;
    }
    // Relative to the folder of the current path.
    std::string base = currentPath.substr(0, currentPath.find('?'));
    // From "/a/b?x=1", the location "c" leads to "/a/c": the query is cut first, as it may itself
    // contain slashes.
    return base.substr(0, base.rfind('/') + 1) + location;
  }
  HttpUrl to;
  std::string error;
  // An absolute address must match in scheme, host and port; only its path, with the query, is
  // then used.
  if (location.rfind("//", 0) == 0 || !ParseHttpUrl(location, &to, &error) ||
      to.scheme != from.scheme || to.host != from.host || to.port != from.port) {
    *why = "a redirect to another host or scheme (" + location + ")";
    return std::nullopt;
  }
  return to.path;
}

}  // namespace

// Worker body: sets up the client, loops over the redirects, then settles on one error or success.
// It writes the response without a lock, which is sound only because the main thread leaves it
// alone until done is set.
void HttpClient::Run(Job& job) {
  HttpResponse& r = job.response;
  httplib::Client client(job.url.scheme + "://" + job.url.host + ":" +
                         std::to_string(job.url.port));
  time_t sec = 0, usec = 0;
  SetTimeout(job.options.connectTimeoutSeconds, sec, usec);
  client.set_connection_timeout(sec, usec);
  SetTimeout(job.options.readTimeoutSeconds, sec, usec);
  client.set_read_timeout(sec, usec);
  client.set_write_timeout(sec, usec);
  // Redirects are followed here, and only on the host we were asked to talk to.
  client.set_follow_location(false);
  client.set_keep_alive(false);
  if (job.url.scheme == "https") {
    client.enable_server_certificate_verification(true);
    std::error_code ec;
    if (std::filesystem::exists(kCertificateBundle, ec))
      client.set_ca_cert_path(kCertificateBundle);
  }
  {
    std::lock_guard lock(job.mutex);
    // Stopped before the client was published, when there was nothing to call stop() on. The empty
    // response reaches nobody, as the callbacks have already been cleared or moved away.
    if (job.stopRequested) {
      job.done = true;
      return;
    }
    job.client = &client;
  }
  const size_t cap = job.options.maxBytes;
  std::string limitError;
  std::string path = job.url.path;
  std::string location;
  std::string transportError;  // the connection failed: no answer at all
  for (int hop = 0;; ++hop) {
    // Whatever an earlier hop left behind must not leak into this answer.
    location.clear();
    r.body.clear();
    // The first callback sees the headers, the second each piece of the body. Returning false
    // aborts the transfer, so result then reports an error as well; limitError holds the real
    // reason and is looked at first below.
    auto result = client.Get(
        path, httplib::Headers{},
        [&](const httplib::Response& head) {
          r.status = head.status;
          r.date = head.get_header_value("Date");
          r.contentType = head.get_header_value("Content-Type");
          if (IsRedirect(head.status)) location = head.get_header_value("Location");
          if (head.has_header("Content-Length")) {
            const std::string& length = head.get_header_value("Content-Length");
            // Up to 18 digits fit in 64 bits; anything longer is treated as too large without
            // relying on the conversion.
            if (length.size() > 18 || std::strtoull(length.c_str(), nullptr, 10) > cap) {
              limitError =
                  "the answer of " + length + " bytes is over the limit of " + std::to_string(cap);
              return false;
            }
          }
          return true;
        },
        [&](const char* data, size_t length) {
          // Needed besides the header check, since an answer may carry no Content-Length. The test
          // comes before the append, so the body does not grow past the cap.
          if (r.body.size() + length > cap) {
            limitError = "the answer is over the limit of " + std::to_string(cap) + " bytes";
            return false;
          }
          // The read time-out only limits silence, so a slow but steady sender has to be caught
          // here.
          if (Clock::now() > job.deadline) {
            limitError = "deadline passed";
            return false;
          }
          r.body.append(data, length);
          return true;
        });
    if (!result) transportError = httplib::to_string(result.error());
    if (!result || !limitError.empty() || !IsRedirect(r.status)) break;
    std::string refused;
    // hop starts at 0, so five redirects are followed and the sixth is refused.
    if (hop + 1 > kMaxRedirects)
      refused = "more than " + std::to_string(kMaxRedirects) + " redirects";
    else if (auto next = SameOriginTarget(job.url, path, location, &refused))
      path = *next;
    if (!refused.empty()) {
      limitError = "redirect not followed: " + refused;
      break;
    }
    // A stop() that falls between two requests has no transfer to end, so the flag is checked
    // before the next one starts.
    std::lock_guard lock(job.mutex);
    if (job.stopRequested || Clock::now() > job.deadline) {
      limitError = job.stopRequested ? "cancelled" : "deadline passed";
      break;
    }
  }
  {
    std::lock_guard lock(job.mutex);
    // Cleared before client goes out of scope, so that Cancel, Deliver and the destructor cannot
    // call stop() on a destroyed object.
    job.client = nullptr;
  }
  if (!limitError.empty()) {
    r.error = limitError;
    r.body.clear();
  } else if (!transportError.empty()) {
    r.error = transportError;
    r.body.clear();
  } else if (r.status < 200 || r.status >= 300) {
    // Unlike the two failures above, a bad status keeps the body, so the callback can still read
    // it.
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
  }
  // Decoding happens here on the worker, which spares the main thread the work.
  if (job.image) {
    if (r.ok)
      DecodeHttpImage(r, job.limits, job.decoded);
    else
      job.decoded.error = r.error;
  }
  // Must stay the last write: from here on the main thread may read the results, join the thread
  // and free the Job.
  job.done = true;
}

// The job stays in jobs_, and in pending(), until its worker ends and Deliver removes it. An id
// that is not in jobs_ is ignored.
void HttpClient::Cancel(uint64_t id) {
  for (auto& job : jobs_)
    if (job->id == id) {
      job->text = nullptr;
      job->picture = nullptr;
      std::lock_guard lock(job->mutex);
      job->stopRequested = true;
      if (job->client) job->client->stop();
    }
}

void HttpClient::Deliver() {
  // Collect first: a callback may start another request.
  std::vector<std::unique_ptr<Job>> finished;
  Clock::time_point now = Clock::now();
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    Job& job = **it;
    // Tested before the deadline, so an answer that is complete by now is delivered even if the
    // deadline has just passed.
    if (job.done) {
      if (job.thread.joinable()) job.thread.join();
      finished.push_back(std::move(*it));
      it = jobs_.erase(it);
    } else if (now >= job.deadline) {
      // The worker may be stuck in a read that trickles; stop it and answer now.
      {
        std::lock_guard lock(job.mutex);
        job.stopRequested = true;
        if (job.client) job.client->stop();
      }
      // The worker may still be writing to the old Job, so a fresh one carries the id, the
      // callbacks and the error to delivery.
      auto late = std::make_unique<Job>();
      late->id = job.id;
      late->image = job.image;
      late->text = std::move(job.text);
      late->picture = std::move(job.picture);
      char text[64];
      std::snprintf(text, sizeof text, "deadline of %.1f s passed", job.options.deadlineSeconds);
      late->response.error = text;
      late->decoded.error = late->response.error;
      finished.push_back(std::move(late));
      // Joining now could block the frame, so the Job is parked until its worker has set done.
      abandoned_.push_back(std::move(*it));
      it = jobs_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = abandoned_.begin(); it != abandoned_.end();) {
    if ((*it)->done) {
      if ((*it)->thread.joinable()) (*it)->thread.join();
      it = abandoned_.erase(it);
    } else {
      ++it;
    }
  }
  // The callbacks run last, from a local list, so that a new request added to jobs_ cannot disturb
  // the loops above.
  for (auto& job : finished) {
    if (job->image) {
      if (job->picture) job->picture(job->decoded);
    } else if (job->text) {
      job->text(job->response);
    }
  }
}

}  // namespace engine
