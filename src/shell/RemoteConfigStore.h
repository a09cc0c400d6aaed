#pragma once
// Holds the five remote configuration groups. Each starts as its shipped default copy
// (data/config/remote_defaults.json) and is replaced group by group when remote values arrive;
// a group whose remote value is malformed keeps what it had and logs one error.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/WorldSingleton.h"
#include "shell/RemoteConfigGroups.h"

namespace engine {
class Resources;
}

namespace game {

class RemoteConfigStore : public engine::Component,
                          public engine::WorldSingleton<RemoteConfigStore> {
 public:
  // Live groups (callers read only these).
  GameConfig gameConfig;
  LevelConfig levelConfig;
  HomeConfig homeConfig;
  LotteryConfig lotteryConfig;
  SkinConfig skinConfig;

  // The remote keys of the groups.
  static constexpr const char* kGroupKeys[5] = {"gameConfig", "levelConfig", "homeConfig",
                                                "lotteryConfig", "skinConfig"};

  // Contributors add their own default key/values before the service registers the defaults.
  using DefaultsHandler = std::function<void(engine::Json& defaults)>;
  static uint64_t SubscribeOnSetDefault(DefaultsHandler h);
  static void UnsubscribeOnSetDefault(uint64_t id);
  // Raised after remote values are applied.
  static uint64_t SubscribeOnSetDataCompleted(std::function<void()> h);
  static void UnsubscribeOnSetDataCompleted(uint64_t id);

  // The shipped defaults plus every contributor's.
  engine::Json BuildDefaults() const;
  // Applies remote key/values; unknown keys are left for other readers.
  void Apply(const engine::Json& values);
  bool dataArrived() const { return dataArrived_; }
  // The last remote value of a key that is not one of the groups ("api_infor", …), or nullptr
  // when none arrived.
  const engine::Json* RemoteValue(std::string_view key) const;

  // Why a campaign cannot be played (no entries, an entry that does not parse, names no level
  // mode or a level we do not have), or nullopt when every entry leads to a level.
  static std::optional<std::string> CheckCampaign(const LevelConfig& config,
                                                  const engine::Resources& resources);

  void Awake() override;
  void Start() override;
  void Update() override;

  template <class B>
  static void Reflect(B&) {}

 private:
  // `remote`: the value arrived from outside (rather than from the shipped defaults).
  bool ApplyGroup(std::string_view key, const engine::Json& value, bool remote);

  bool dataArrived_ = false;
  engine::Json remoteValues_ = engine::Json::object();
  uint64_t lastRemoteVersion_ = 0;
};

}  // namespace game
