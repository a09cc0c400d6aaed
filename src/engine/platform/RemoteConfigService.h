#pragma once
// The remote configuration service: key/value defaults (the shipped file plus what the game's
// contributors add), replaced by the answer of one fetch from a URL or a file (a JSON object of
// keys to values). The answer is applied on the main thread; a malformed, oversized or late
// answer, or one whose values have the wrong types, keeps the defaults and logs one error.
//
// Readers poll version() (it grows with every applied answer) or subscribe to the data-completed
// event; typed getters fall back to the given value when a key is missing or of another type.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/core/Subsystem.h"
#include "engine/platform/HttpClient.h"

namespace engine {

class RemoteConfigService : public Subsystem {
 public:
  // `http` fetches URLs (nullptr: only files can be fetched).
  explicit RemoteConfigService(HttpClient* http) : http_(http) {}

  // Adds default key/values (an object); later keys replace earlier ones.
  void AddDefaults(const Json& defaults);
  const Json& defaults() const { return defaults_; }

  // Fetches `source`: an http(s) URL (answered on a later frame) or a file path (applied now).
  void Fetch(const std::string& source, HttpOptions options);
  void Fetch(const std::string& source) { Fetch(source, HttpOptions{}); }
  bool fetching() const { return fetching_; }

  // Applies an answer's text as if it had been fetched (tests, files). Returns false, logging
  // one error, when nothing was applied.
  bool ApplyAnswer(std::string_view text, std::string_view source);

  bool dataArrived() const { return version_ > 0; }
  uint64_t version() const { return version_; }
  // The key/values of the last applied answer (checked against the defaults' types).
  const Json& remoteValues() const { return remote_; }
  // Defaults with the remote values over them.
  Json Values() const;

  bool GetBool(std::string_view key, bool fallback = false) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  double GetFloat(std::string_view key, double fallback = 0) const;
  std::string GetString(std::string_view key, std::string fallback = {}) const;
  // The value as JSON text (a text value that holds JSON is returned as it is).
  std::string GetJson(std::string_view key, std::string fallback = {}) const;

  // Called on the main thread after an answer is applied.
  uint64_t SubscribeDataCompleted(std::function<void()> handler);
  void UnsubscribeDataCompleted(uint64_t id);

 private:
  const Json* Find(std::string_view key) const;

  HttpClient* http_;
  Json defaults_ = Json::object();
  Json remote_ = Json::object();
  uint64_t version_ = 0;
  bool fetching_ = false;
  std::map<uint64_t, std::function<void()>> completed_;
  uint64_t nextSubscription_ = 1;
};

}  // namespace engine
