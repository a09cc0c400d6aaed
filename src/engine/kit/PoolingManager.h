#pragma once
// Pooled effects by kind (explosions, electric blasts and loops, dirt puffs). GetObject hands
// out an active effect, replaying its particles; DisableObject returns it after a delay of
// game time; every pooled effect is returned when the scene changes.

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/kit/DelayedReturns.h"
#include "engine/kit/PoolKind.h"
#include "engine/kit/TemplatePool.h"

namespace engine {

class GameObject;
class Transform;
class World;

class PoolingManager : public Subsystem {
 public:
  explicit PoolingManager(World& world);
  // The world's pools, installed on first use.
  static PoolingManager& Of(World& world);

  // The template each kind is built from (default "Effects/<Kind>").
  void SetTemplate(PoolKind kind, std::string resourcePath);
  const std::string& TemplateOf(PoolKind kind) const;

  // An active effect of `kind` at `position` under `parent`; nullptr for None or when its
  // template cannot be built (the error is logged).
  GameObject* GetObject(PoolKind kind, Vec2 position, Transform* parent = nullptr);
  // Returns the effect to its pool after `seconds` of game time.
  void DisableObject(GameObject& go, float seconds);
  // Returns every effect now.
  void DisableAllObject();

  TemplatePool& pool() { return pool_; }

  void UpdateTweens(World& world, float dt, float unscaledDt) override;
  void OnSceneUnloading(World& world) override;

 private:
  TemplatePool pool_;
  DelayedReturns returns_;
  std::unordered_map<int, std::string> templates_;
};

// Replays every particle effect under an object (a reused effect starts over).
void ReplayEffects(GameObject& go);

}  // namespace engine
