#pragma once
// The city map scene: opens the areas the player's best level has reached, starts the camera
// over an area with something to buy, opens the decoration panel and the diamond bar, turns
// short taps on a slot into "LoadItemDecor" [slot, area] (and taps on a locked area's padlock
// into a toast naming its level), and sends passers-by along the streets, at most six at once.
//
// A catalogue that does not load leaves the scene's coming-soon panel up and places nothing.

#include <vector>

#include "decor/AreaDecorManager.h"
#include "decor/DecorItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSingleton.h"

namespace game::decor {

class DecorCityManager : public engine::Component, public engine::WorldSingleton<DecorCityManager> {
 public:
  static constexpr float kTapPixels = 10;
  static constexpr float kTapRay = 0.001f;
  static constexpr float kTapSeconds = 0.1f;
  static constexpr float kLockTapSeconds = 0.05f;
  static constexpr float kSpawnEverySeconds = 2;
  static constexpr float kEffectSeconds = 2;
  static constexpr const char* kPanel = "MainUI/DecorCityMenu";
  static constexpr const char* kLockToast = "Complete level {0} to unlock";

  engine::Ref<engine::GameObject> tut1Map;     // the hand pointing at the first plot
  engine::Ref<engine::GameObject> comingSoon;  // shown instead of the city when it cannot load
  engine::TemplateRef buildEffect;             // dust of a first build
  engine::TemplateRef changeEffect;            // sparkle of a finished build or a change
  engine::TemplateRef hideEffect;              // puff of a passer-by leaving
  engine::TemplateRef character;               // the passer-by
  std::vector<engine::Ref<AreaDecorManager>> areaDecorManagers;
  engine::Ref<engine::Transform> topRight, botRight, topLeft, botLeft;
  engine::Ref<engine::Transform> walkers;  // parent of the passers-by
  int maxCharacterSpawn = 6;
  int currentCharacterSpawn = 0;
  bool isScaling = false;  // a tap animation runs; taps wait for it
  engine::Ref<DecorItem> currentDecorItem;
  bool isClick = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Clears the highlight of the slot whose panel is open.
  void UnChosenCurrentDecorItem();
  // A tap at a screen point (what a short press and release does).
  void TapAt(engine::Vec2 screen);
  // A pooled effect at a world point, scaled, returned to its pool after a while.
  void SpawnEffect(const engine::TemplateRef& effect, engine::Vec2 at, float scale);
  // Sends out one passer-by when fewer than the maximum walk.
  void SpawnCharacter();
  // The area whose x the camera started at.
  int startArea() const { return startArea_; }
  bool loaded() const { return loaded_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("tut1Map", &DecorCityManager::tut1Map);
    b.Field("comingSoon", &DecorCityManager::comingSoon);
    b.Field("buildEffect", &DecorCityManager::buildEffect);
    b.Field("changeEffect", &DecorCityManager::changeEffect);
    b.Field("hideEffect", &DecorCityManager::hideEffect);
    b.Field("character", &DecorCityManager::character);
    b.Field("areaDecorManagers", &DecorCityManager::areaDecorManagers);
    b.Field("topRight", &DecorCityManager::topRight);
    b.Field("botRight", &DecorCityManager::botRight);
    b.Field("topLeft", &DecorCityManager::topLeft);
    b.Field("botLeft", &DecorCityManager::botLeft);
    b.Field("walkers", &DecorCityManager::walkers);
    b.Field("maxCharacterSpawn", &DecorCityManager::maxCharacterSpawn);
  }

 private:
  void PlayTapAnimation(engine::Transform& t, float seconds);

  engine::Vec2 pointerDown_;
  int startArea_ = 0;
  bool loaded_ = false;
};

}  // namespace game::decor
