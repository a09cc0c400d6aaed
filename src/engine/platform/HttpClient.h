#pragma once
// Text and image downloads (cpp-httplib) on worker threads. Every request has connect and read
// time-outs in seconds, an overall deadline and a size cap; only http and https URLs are
// accepted, and https peers are verified against the system's certificate store. Results are
// delivered on the main thread, at the start of a frame (PollInput) or by Deliver().
//
// A callback may outlive its caller: capture a Ref<> (or check a lifetime token) rather than a
// raw `this` when the caller can be destroyed before the answer arrives, or Cancel() the request.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

struct HttpOptions {
  double connectTimeoutSeconds = 5;
  double readTimeoutSeconds = 5;      // the longest silence while waiting for bytes
  double deadlineSeconds = 10;        // the whole request, from the call to the answer
  size_t maxBytes = 2 * 1024 * 1024;  // larger answers fail
};

struct HttpResponse {
  bool ok = false;  // a 2xx answer received whole within every limit
  int status = 0;   // HTTP status, 0 when no answer came
  std::string body;
  std::string contentType;
  std::string date;   // the Date header, as sent
  std::string error;  // why it failed, for the log
};

struct ImageLimits {
  int maxWidth = 2048;
  int maxHeight = 2048;
};

struct HttpImage {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width × height pixels, 4 bytes each, rows top to bottom
  std::string error;
};

struct HttpUrl {
  std::string scheme;  // "http" or "https"
  std::string host;
  int port = 0;
  std::string path;  // with the query, "/" at least
};
// Accepts http://host[:port][/path] and https://…; anything else gives `error` (HttpUrl.cpp).
bool ParseHttpUrl(std::string_view url, HttpUrl* out, std::string* error);
// Decodes an image answer into `image` once its header's size is within `limits`; sets
// image.error otherwise (HttpImage.cpp).
void DecodeHttpImage(const HttpResponse& response, const ImageLimits& limits, HttpImage& image);

class HttpClient : public Subsystem {
 public:
  using TextCallback = std::function<void(const HttpResponse&)>;
  using ImageCallback = std::function<void(const HttpImage&)>;

  explicit HttpClient(HttpOptions defaults = {});
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const HttpOptions& defaults() const { return defaults_; }
  // Offline: every request fails at the next delivery without touching the network.
  void SetOffline(bool offline) { offline_ = offline; }
  bool offline() const { return offline_; }

  // Starts a GET; `done` is called exactly once on the main thread unless cancelled.
  uint64_t Get(std::string url, TextCallback done);
  uint64_t Get(std::string url, HttpOptions options, TextCallback done);
  // A GET whose answer is an image (PNG, JPEG, GIF or BMP). Its width and height are read from
  // the file's header and checked against `limits` before anything is decoded.
  uint64_t GetImage(std::string url, ImageLimits limits, ImageCallback done);
  uint64_t GetImage(std::string url, ImageLimits limits, HttpOptions options, ImageCallback done);
  // The callback of `id` will not be called; the transfer is stopped.
  void Cancel(uint64_t id);
  size_t pending() const { return jobs_.size(); }

  // Calls the callbacks of finished requests, and fails those past their deadline.
  void Deliver();
  void PollInput(World& world) override { Deliver(); }

 private:
  struct Job;
  // Starts the transfer (each build's own); every way to ask comes here (HttpClientFront.cpp).
  uint64_t Start(std::string url, HttpOptions options, ImageLimits limits, bool image,
                 TextCallback text, ImageCallback picture);
  // Why the request fails before any transfer (offline, a bad URL), or "" with `parsed` set.
  std::string Refusal(const std::string& url, HttpUrl* parsed) const;
  static void Run(Job& job);

  HttpOptions defaults_;
  bool offline_ = false;
  uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::vector<std::unique_ptr<Job>> abandoned_;  // past their deadline, still unwinding
};

}  // namespace engine
