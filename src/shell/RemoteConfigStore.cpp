#include "shell/RemoteConfigStore.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/RemoteConfigService.h"
#include "shell/LevelEntry.h"
#include "shell/LoadLevel.h"

namespace game {

namespace {
// The store's events live beside it in its world rather than in the store, as the ads facade
// and the more-games panel subscribe to them before any store exists.
struct StoreEvents : engine::WorldService<StoreEvents> {
  std::map<uint64_t, RemoteConfigStore::DefaultsHandler> onSetDefault;
  std::map<uint64_t, std::function<void()>> onSetDataCompleted;
  uint64_t nextId = 1;
};
StoreEvents& Events() { return StoreEvents::Instance(); }

// Checks a whole group once it is read; a reason when it cannot be used.
template <class G>
using GroupCheck = std::function<std::optional<std::string>(const G&)>;

template <class G>
bool ReadGroup(const engine::Json& value, G& out, std::string_view key,
               const GroupCheck<G>& check = {}) {
  // A group may arrive as an object or as JSON text of one.
  engine::Json j = value;
  if (value.is_string()) {
    auto parsed = engine::ParseJson(value.get<std::string>(), "remote config " + std::string(key));
    if (!parsed) {
      engine::Debug::LogError("Remote config \"" + std::string(key) + "\" is not JSON (" +
                              parsed.error().message + "); keeping the previous values");
      return false;
    }
    j = std::move(parsed.value());
  }
  if (!j.is_object()) {
    engine::Debug::LogError("Remote config \"" + std::string(key) +
                            "\" is not an object; keeping the previous values");
    return false;
  }
  G tmp = out;  // fields the remote value lacks keep their current values
  engine::ReadContext ctx;
  ctx.file = std::string(key);
  engine::LoadError err;
  // Unknown fields are tolerated: newer configurations may carry more.
  const auto& info = engine::TypeInfoOf<G>();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const engine::FieldInfo* f = info.FindField(it.key());
    if (!f) continue;
    auto scope = ctx.Enter(it.key());
    if (!f->read(&tmp, it.value(), ctx, &err)) {
      engine::Debug::LogError("Remote config " + err.Describe() + "; keeping the previous values");
      return false;
    }
  }
  if (check)
    if (auto why = check(tmp)) {
      engine::Debug::LogError("Remote config \"" + std::string(key) + "\": " + *why +
                              "; keeping the previous values");
      return false;
    }
  out = std::move(tmp);
  return true;
}
}  // namespace

std::optional<std::string> RemoteConfigStore::CheckCampaign(const LevelConfig& config,
                                                            const engine::Resources& resources) {
  if (config.Lv.empty()) return "the campaign \"Lv\" has no entries";
  for (size_t i = 0; i < config.Lv.size(); ++i) {
    const std::string& text = config.Lv[i];
    std::string at = "entry " + std::to_string(i + 1) + " \"" + text + "\"";
    auto entry = LevelEntry::Parse(text);
    if (!entry) return at + " is not \"mode-level-background\"";
    std::string path = LoadLevel::LevelPath(entry->mode, entry->level);
    if (path.empty()) return at + " names no level mode";
    if (!resources.Exists(path))
      return at + " names the level \"" + path + "\", which we do not have";
  }
  return std::nullopt;
}

uint64_t RemoteConfigStore::SubscribeOnSetDefault(DefaultsHandler h) {
  auto& e = Events();
  e.onSetDefault[e.nextId] = std::move(h);
  return e.nextId++;
}
void RemoteConfigStore::UnsubscribeOnSetDefault(uint64_t id) { Events().onSetDefault.erase(id); }
uint64_t RemoteConfigStore::SubscribeOnSetDataCompleted(std::function<void()> h) {
  auto& e = Events();
  e.onSetDataCompleted[e.nextId] = std::move(h);
  return e.nextId++;
}
void RemoteConfigStore::UnsubscribeOnSetDataCompleted(uint64_t id) {
  Events().onSetDataCompleted.erase(id);
}

void RemoteConfigStore::Awake() {
  // The shipped default copies of the groups.
  auto defaults = world().resources().ReadJson("config/remote_defaults");
  if (!defaults) {
    engine::Debug::LogError("Remote config defaults: " + defaults.error().Describe());
    return;
  }
  for (const char* key : kGroupKeys)
    if (defaults.value().contains(key)) ApplyGroup(key, defaults.value()[key], false);
}

void RemoteConfigStore::Start() {
  // The service learns every default (ours and the contributors'), so it can check the types
  // of what arrives against them. Raised when the scene starts, after every object of it was
  // created, so contributors that subscribe at creation (the ads facade) are all heard.
  if (auto* service = world().Get<engine::RemoteConfigService>())
    service->AddDefaults(BuildDefaults());
}

engine::Json RemoteConfigStore::BuildDefaults() const {
  engine::Json defaults = engine::Json::object();
  defaults["gameConfig"] = engine::TypeInfoOf<GameConfig>().WriteObject(&gameConfig);
  defaults["levelConfig"] = engine::TypeInfoOf<LevelConfig>().WriteObject(&levelConfig);
  defaults["homeConfig"] = engine::TypeInfoOf<HomeConfig>().WriteObject(&homeConfig);
  defaults["lotteryConfig"] = engine::TypeInfoOf<LotteryConfig>().WriteObject(&lotteryConfig);
  defaults["skinConfig"] = engine::TypeInfoOf<SkinConfig>().WriteObject(&skinConfig);
  auto handlers = Events().onSetDefault;  // a handler may subscribe more
  for (auto& [id, h] : handlers) h(defaults);
  return defaults;
}

bool RemoteConfigStore::ApplyGroup(std::string_view key, const engine::Json& value, bool remote) {
  if (key == "gameConfig") return ReadGroup(value, gameConfig, key);
  if (key == "levelConfig") {
    // A remote campaign that names levels we cannot play would leave the player stuck: the
    // whole group is checked on arrival. (The shipped one is checked by the content tests.)
    const engine::Resources& resources = world().resources();
    GroupCheck<LevelConfig> check;
    if (remote) check = [&resources](const LevelConfig& c) { return CheckCampaign(c, resources); };
    return ReadGroup(value, levelConfig, key, check);
  }
  if (key == "homeConfig") return ReadGroup(value, homeConfig, key);
  if (key == "lotteryConfig") return ReadGroup(value, lotteryConfig, key);
  if (key == "skinConfig") return ReadGroup(value, skinConfig, key);
  return false;
}

void RemoteConfigStore::Apply(const engine::Json& values) {
  if (values.is_object()) {
    for (const char* key : kGroupKeys)
      if (values.contains(key)) ApplyGroup(key, values[key], true);
    for (auto it = values.begin(); it != values.end(); ++it) remoteValues_[it.key()] = it.value();
  }
  dataArrived_ = true;
  auto handlers = Events().onSetDataCompleted;
  for (auto& [id, h] : handlers) h();
}

void RemoteConfigStore::Update() {
  // Each answer the service applies is taken over once, whether it came before or after us.
  auto* service = world().Get<engine::RemoteConfigService>();
  if (!service || service->version() == lastRemoteVersion_) return;
  lastRemoteVersion_ = service->version();
  Apply(service->remoteValues());
}

const engine::Json* RemoteConfigStore::RemoteValue(std::string_view key) const {
  auto it = remoteValues_.find(std::string(key));
  return it == remoteValues_.end() ? nullptr : &*it;
}

}  // namespace game
