/*
 * Keeps two JSON objects, the defaults and the last accepted answer, and looks a key up in the
 * answer first. Fetch gets text from the HTTP client's callback or straight from a file and hands
 * it to ApplyAnswer, which drops values whose kind differs from their default, swaps in the rest,
 * raises the version and runs the subscribers. A failed fetch or parse leaves the earlier answer
 * and the version as they were. Kinds are checked only while an answer is applied, so defaults
 * need to be added before it arrives.
 */
#include "engine/platform/RemoteConfigService.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Numbers.h"

namespace engine {

namespace {

// A remote value may stand in for a default when it has the same kind; objects and lists may
// also arrive as JSON text of one (as configuration consoles send them).
bool SameKind(const Json& def, const Json& value) {
  if (def.is_boolean()) return value.is_boolean();
  if (def.is_number()) return value.is_number();
  if (def.is_string()) return value.is_string();
  if (def.is_object() || def.is_array()) {
    // The text is parsed just to learn its kind: for a list default, "[1,2]" passes and "{}" does
    // not. ApplyAnswer still stores the text itself, not the parsed value.
    if (value.is_string()) {
      auto parsed = ParseJson(value.get<std::string>(), "remote value");
      return parsed && parsed.value().type() == def.type();
    }
    return value.type() == def.type();
  }
  return true;  // a null default takes anything
}

}  // namespace

void RemoteConfigService::AddDefaults(const Json& defaults) {
  if (!defaults.is_object()) {
    Debug::LogError("Remote config defaults must be a JSON object; ignored");
    return;
  }
  // Merges at the top level only: an object under an existing key is replaced whole, not combined
  // with the old one.
  for (auto it = defaults.begin(); it != defaults.end(); ++it) defaults_[it.key()] = it.value();
}

void RemoteConfigService::Fetch(const std::string& source, HttpOptions options) {
  if (source.starts_with("http://") || source.starts_with("https://") ||
      source.find("://") != std::string::npos) {
    if (!http_) {
      Debug::LogError("Remote config: no HTTP service to fetch " + source +
                      "; keeping the defaults");
      return;
    }
    fetching_ = true;
    http_->Get(source, options, [this, source](const HttpResponse& r) {
      // Cleared before the outcome is looked at, so a failed fetch ends too and subscribers
      // already see it finished.
      fetching_ = false;
      if (!r.ok) {
        Debug::LogError("Remote config fetch from " + source + " failed (" + r.error +
                        "); keeping the defaults");
        return;
      }
      ApplyAnswer(r.body, source);
    });
    return;
  }
  std::error_code ec;
  auto size = std::filesystem::file_size(source, ec);
  if (ec) {
    Debug::LogError("Remote config file " + source + " cannot be read (" + ec.message() +
                    "); keeping the defaults");
    return;
  }
  if (size > options.maxBytes) {
    Debug::LogError("Remote config file " + source + " is over the limit of " +
                    std::to_string(options.maxBytes) + " bytes; keeping the defaults");
    return;
  }
  std::ifstream in(source, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ApplyAnswer(text.str(), source);
}

bool RemoteConfigService::ApplyAnswer(std::string_view text, std::string_view source) {
  // Checked like every JSON from outside: its depth is capped before anything walks it.
  auto parsed = ParseJson(text, "remote config");
  if (!parsed || !parsed.value().is_object()) {
    Debug::LogError("Remote config from " + std::string(source) + " is not a JSON object (" +
                    (parsed ? std::string("a ") + parsed.value().type_name()
                            : parsed.error().message + " at " + parsed.error().jsonPath) +
                    "); keeping the defaults");
    return false;
  }
  Json& answer = parsed.value();
  Json accepted = Json::object();
  std::string refused;
  for (auto it = answer.begin(); it != answer.end(); ++it) {
    // A key without a default has nothing to be compared with and is accepted with any kind of
    // value.
    auto def = defaults_.find(it.key());
    if (def != defaults_.end() && !SameKind(*def, it.value())) {
      refused += (refused.empty() ? "" : ", ") + it.key() + " (" + it.value().type_name() +
                 ", expected " + def->type_name() + ")";
      continue;
    }
    accepted[it.key()] = it.value();
  }
  if (!refused.empty())
    Debug::LogError("Remote config from " + std::string(source) +
                    " has values of the wrong type: " + refused + "; those keep their defaults");
  // Replaces the earlier answer whole: a key it had and this one lacks goes back to its default.
  // The version grows before the handlers run, so they read the new state.
  remote_ = std::move(accepted);
  ++version_;
  // Walking the copy keeps the loop's iterator valid when completed_ changes; a handler added
  // meanwhile waits for the next answer.
  auto handlers = completed_;  // a handler may unsubscribe
  for (auto& [id, h] : handlers) h();
  return true;
}

Json RemoteConfigService::Values() const {
  Json all = defaults_;
  for (auto it = remote_.begin(); it != remote_.end(); ++it) all[it.key()] = it.value();
  return all;
}

// The pointer leads into remote_ or defaults_ and is good only until they change, so the getters
// copy from it at once.
const Json* RemoteConfigService::Find(std::string_view key) const {
  std::string k(key);
  if (auto it = remote_.find(k); it != remote_.end()) return &*it;
  if (auto it = defaults_.find(k); it != defaults_.end()) return &*it;
  return nullptr;
}

bool RemoteConfigService::GetBool(std::string_view key, bool fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_string()) {
    if (*v == "true" || *v == "1") return true;
    if (*v == "false" || *v == "0") return false;
  }
  if (v->is_number()) return v->get<double>() != 0;
  return fallback;
}

int RemoteConfigService::GetInt(std::string_view key, int fallback) const {
  double d = GetFloat(key, fallback);
  // The range is tested before rounding, as lround has no specified result for a value that does
  // not fit. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (!std::isfinite(d) || d < INT32_MIN || d > INT32_MAX) return fallback;
  return static_cast<int>(std::lround(d));
}

double RemoteConfigService::GetFloat(std::string_view key, double fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (v->is_number()) return v->get<double>();
  if (v->is_string()) {
    if (auto d = ParseDouble(v->get_ref<const std::string&>())) return *d;
  }
  return fallback;
}

std::string RemoteConfigService::GetString(std::string_view key, std::string fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (v->is_string()) return v->get<std::string>();
  // Only a missing key gives the fallback; other kinds come back as JSON text, so the number 5
  // gives "5".
  return v->dump();
}

std::string RemoteConfigService::GetJson(std::string_view key, std::string fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (v->is_string()) return v->get<std::string>();
  return v->dump();
}

uint64_t RemoteConfigService::SubscribeDataCompleted(std::function<void()> handler) {
  completed_[nextSubscription_] = std::move(handler);
  return nextSubscription_++;
}

void RemoteConfigService::UnsubscribeDataCompleted(uint64_t id) { completed_.erase(id); }

}  // namespace engine
