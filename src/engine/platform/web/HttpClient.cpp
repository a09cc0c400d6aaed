// HttpClient in the browser: the page's fetch does the transfer (web/http.js) under the same
// rules as the desktop client: the URL checks of ParseHttpUrl, the deadline, the size cap and
// the image checks; only the browser's own connect time-out applies, and redirects are taken
// only within the host asked. Answers arrive from the page's event loop and are delivered on
// the next frame, as on the desktop.
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_map>

#include <emscripten.h>

namespace engine {

extern "C" {
// web/http.js
void tt_http_start(int id, const char* url, double deadlineMs, double maxBytes);
void tt_http_cancel(int id);
}

namespace {
// What to do with the answer of each transfer in flight, by id. Kept for the page rather than
// the client: the page's fetch answers with nothing but the id.
struct Answer {
  int status;
  std::string body, error, date, type;
};
std::unordered_map<int, std::function<void(Answer)>>& InFlight() {
  static std::unordered_map<int, std::function<void(Answer)>> inFlight;
  return inFlight;
}
}  // namespace

struct HttpClient::Job {
  uint64_t id = 0;
  HttpUrl url;
  std::string text;
  HttpOptions options;
  ImageLimits limits;
  bool image = false;
  bool started = false;
  bool done = false;
  TextCallback onText;
  ImageCallback onImage;
  HttpResponse response;
  HttpImage decoded;
};

HttpClient::HttpClient(HttpOptions defaults) : defaults_(defaults) {}

HttpClient::~HttpClient() {
  for (auto& job : jobs_)
    if (job->started && !job->done) {
      tt_http_cancel(static_cast<int>(job->id));
      InFlight().erase(static_cast<int>(job->id));
    }
}

uint64_t HttpClient::Start(std::string url, HttpOptions options, ImageLimits limits, bool image,
                           TextCallback text, ImageCallback picture) {
  auto job = std::make_unique<Job>();
  // The page has one world, so one client, and its ids name the transfers of the page.
  job->id = nextId_++;
  job->options = options;
  job->limits = limits;
  job->image = image;
  job->onText = std::move(text);
  job->onImage = std::move(picture);
  if (std::string refused = Refusal(url, &job->url); !refused.empty()) {
    job->response.error = refused;
    job->done = true;
  } else {
    job->started = true;
    Job* j = job.get();
    InFlight()[static_cast<int>(job->id)] = [j](Answer a) {
      HttpResponse& r = j->response;
      r.status = a.status;
      r.date = std::move(a.date);
      r.contentType = std::move(a.type);
      if (!a.error.empty()) {
        r.error = std::move(a.error);
      } else if (a.status < 200 || a.status >= 300) {
        r.error = "HTTP status " + std::to_string(a.status);
        r.body = std::move(a.body);
      } else {
        r.ok = true;
        r.body = std::move(a.body);
      }
      j->done = true;
    };
    tt_http_start(static_cast<int>(job->id), url.c_str(),
                  std::max(1.0, options.deadlineSeconds * 1000.0),
                  static_cast<double>(options.maxBytes));
  }
  uint64_t id = job->id;
  jobs_.push_back(std::move(job));
  return id;
}

void HttpClient::Run(Job&) {}

void HttpClient::Cancel(uint64_t id) {
  for (auto& job : jobs_)
    if (job->id == id) {
      job->onText = nullptr;
      job->onImage = nullptr;
      if (job->started && !job->done) {
        tt_http_cancel(static_cast<int>(id));
        InFlight().erase(static_cast<int>(id));
      }
      job->done = true;
    }
}

void HttpClient::Deliver() {
  // Collect first: a callback may start another request.
  std::vector<std::unique_ptr<Job>> finished;
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if ((*it)->done) {
      finished.push_back(std::move(*it));
      it = jobs_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& job : finished) {
    if (job->image) {
      if (!job->response.ok)
        job->decoded.error = job->response.error;
      else
        DecodeHttpImage(job->response, job->limits, job->decoded);
      if (job->onImage) job->onImage(job->decoded);
    } else if (job->onText) {
      job->onText(job->response);
    }
  }
}

// Called by web/http.js when a transfer ends, well or not.
extern "C" EMSCRIPTEN_KEEPALIVE void tt_http_done(int id, int status, const char* body, int length,
                                                  const char* error, const char* date,
                                                  const char* type) {
  auto it = InFlight().find(id);
  if (it == InFlight().end()) return;  // cancelled
  auto answer = std::move(it->second);
  InFlight().erase(it);
  answer({status, std::string(body ? body : "", static_cast<size_t>(length)), error, date, type});
}

}  // namespace engine
