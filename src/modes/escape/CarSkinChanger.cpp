/*
 * Applies the chosen car skin on enable and again on each UpdateShopSkin event. The listener lives
 * from OnEnable to OnDisable, which clears its handle.
 */
#include "modes/escape/CarSkinChanger.h"

#include <string>

#include "engine/core/World.h"
#include "shell/EventID.h"
#include "shell/UserConfig.h"

namespace game::escape {

void CarSkinChanger::OnEnable() {
  if (auto* events = world().Get<EventDispatcher>())
    listener_ = events->Register(
        EventID::UpdateShopSkin, [this](const std::any&) { Apply(); }, LifetimeToken());
  Apply();
}

void CarSkinChanger::OnDisable() {
  if (auto* events = world().Get<EventDispatcher>(); events && listener_) events->Remove(listener_);
  listener_ = 0;
}

void CarSkinChanger::Apply() {
  // Skins are named by number: car 3 wears the skin called 3.
  std::string skin = std::to_string(UserConfig::Instance().CurrentCarUsing());
  auto dress = [&](engine::SkeletonAnimation* car) {
    if (!car) return;
    // The car may be enabled before its skeleton has woken (a parent wakes first).
    if (!car->valid()) car->Initialize();
    car->SetSkin(skin);
    // Follows SetSkin so that the slots take their attachments from the new skin.
    car->SetToSetupPose();
    car->Refresh();
  };
  dress(graphic.Get());
  if (auto* preview = graphicUI.Get()) dress(preview->skeleton());
}

}  // namespace game::escape
