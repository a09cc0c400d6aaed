#pragma once
// Keyed effects ("WaterBoiling" where water meets lava): GetItem spawns the effect template
// "Effects/<key>" at a position, Despaw removes it after a delay of game time. Instances are
// pooled like the effects of PoolingManager.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/kit/DelayedReturns.h"
#include "engine/kit/TemplatePool.h"

namespace engine {

class GameObject;
class World;

class ContentMgr : public Subsystem {
 public:
  explicit ContentMgr(World& world) : pool_(world) {}
  static ContentMgr& Of(World& world);

  // The template of a key: "Effects/" followed by the key.
  static std::string TemplateFor(std::string_view key) { return "Effects/" + std::string(key); }
  GameObject* GetItem(std::string_view key, Vec2 position);
  void Despaw(GameObject& go, float seconds);

  TemplatePool& pool() { return pool_; }
  void UpdateTweens(World& world, float dt, float unscaledDt) override { returns_.Advance(dt); }
  void OnSceneUnloading(World& world) override {
    returns_.Clear();
    pool_.RecycleAll();
  }

 private:
  TemplatePool pool_;
  DelayedReturns returns_;
};

}  // namespace engine
