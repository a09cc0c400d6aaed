// The half of HttpClient that the desktop and the browser builds share: the ways to ask, and
// what is refused before any transfer starts (offline, or a URL that is not http(s) to a host).
// The transfer itself is HttpClient.cpp (cpp-httplib on worker threads) or web/HttpClient.cpp
// (the page's fetch), each with its own constructor and destructor, where its Job is known.
#include "engine/platform/HttpClient.h"

namespace engine {

uint64_t HttpClient::Get(std::string url, TextCallback done) {
  return Get(std::move(url), defaults_, std::move(done));
}

uint64_t HttpClient::Get(std::string url, HttpOptions options, TextCallback done) {
  return Start(std::move(url), options, {}, false, std::move(done), nullptr);
}

uint64_t HttpClient::GetImage(std::string url, ImageLimits limits, ImageCallback done) {
  return GetImage(std::move(url), limits, defaults_, std::move(done));
}

uint64_t HttpClient::GetImage(std::string url, ImageLimits limits, HttpOptions options,
                              ImageCallback done) {
  return Start(std::move(url), options, limits, true, nullptr, std::move(done));
}

std::string HttpClient::Refusal(const std::string& url, HttpUrl* parsed) const {
  if (offline_) return "offline";
  std::string error;
  if (!ParseHttpUrl(url, parsed, &error)) return error;
  return {};
}

}  // namespace engine
