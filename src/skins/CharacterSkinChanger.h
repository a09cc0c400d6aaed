#pragma once
// Keeps a hero dressed in the skin the player wears: on the world hero of a level and on every
// hero preview of a screen. It applies the current skin each time it is enabled, when "ChangeSkin"
// is raised and on UpdateSkin (a purchase, a reward or a tap in the shop).
//
// With neither view set it dresses the SkeletonAnimation of its own object.

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game::skins {

class CharacterSkinChanger : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // a hero in the world
  engine::Ref<engine::SkeletonAnimation> skeletonGraphic;    // a hero drawn in a canvas

  void Awake() override;
  void OnEnable() override;
  // Wears UserConfig's CurrentSkinUsing on every view, from the setup pose.
  void UpdateSkin();

  template <class B>
  static void Reflect(B& b) {
    b.Field("skeletonAnimation", &CharacterSkinChanger::skeletonAnimation);
    b.Field("skeletonGraphic", &CharacterSkinChanger::skeletonGraphic);
  }
};

}  // namespace game::skins
