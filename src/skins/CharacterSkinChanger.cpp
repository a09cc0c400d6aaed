/*
 * Dresses the assigned hero views in the skin that UserConfig names as current. Awake ties one
 * refresh to both skin events, and OnEnable dresses the hero again, which makes up for events
 * ignored while it was disabled.
 */
#include "skins/CharacterSkinChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "shell/EventID.h"
#include "shell/EventVariables.h"
#include "shell/UserConfig.h"
#include "skins/MixSkinManager.h"
#include "skins/SkinCatalog.h"

namespace game::skins {

void CharacterSkinChanger::Awake() {
  engine::Ref<CharacterSkinChanger> self(this);
  auto refresh = [self](const std::any&) {
    if (self && self->isActiveAndEnabled()) self->UpdateSkin();
  };
  if (auto* bus = world().Get<engine::EventBus>())
    bus->Subscribe(EventVariables::ChangeSkin, refresh, LifetimeToken());
  if (auto* channel = world().Get<EventDispatcher>())
    channel->Register(EventID::UpdateSkin, refresh, LifetimeToken());
}

void CharacterSkinChanger::OnEnable() { UpdateSkin(); }

void CharacterSkinChanger::UpdateSkin() {
  std::string skin = SkinCatalog::SkinName(UserConfig::Instance().CurrentSkinUsing());
  engine::SkeletonAnimation* world = skeletonAnimation.Get();
  engine::SkeletonAnimation* ui = skeletonGraphic.Get();
  // The object's own component is looked up only when both views are unset.
  if (!world && !ui) world = gameObject().GetComponent<engine::SkeletonAnimation>();
  // Either view may be null here, which MixSkinManager ignores; -1 leaves the mask off.
  MixSkinManager::SetSkinSkeleton(world, skin, -1);
  MixSkinManager::SetSkinSkeletonUI(ui, skin);
}

}  // namespace game::skins
