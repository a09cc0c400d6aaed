#pragma once
// Dresses a getaway car in the player's car skin: on the level's car (`graphic`) and on the
// shop's preview (`graphicUI`), each when present. It applies the skin when enabled and again
// whenever the shop or a reward changes it (UpdateShopSkin), until it is disabled.

#include <cstdint>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class CarSkinChanger : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> graphic;
  engine::Ref<engine::SkeletonGraphic> graphicUI;

  void OnEnable() override;
  void OnDisable() override;
  void Apply();

  template <class B>
  static void Reflect(B& b) {
    b.Field("graphic", &CarSkinChanger::graphic);
    b.Field("graphicUI", &CarSkinChanger::graphicUI);
  }

 private:
  uint64_t listener_ = 0;
};

}  // namespace game::escape
