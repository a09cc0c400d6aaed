/*
 * Dresses a thumbnail once at Start and sets its lock and background from the player's data.
 * Nothing here listens for changes, so Refresh must be called again after a skin is unlocked or
 * worn.
 */
#include "skins/SkinObjectUI.h"

#include "engine/anim/SkeletonAnimation.h"
#include "shell/UserConfig.h"
#include "skins/MixSkinManager.h"
#include "skins/SkinCatalog.h"

namespace game::skins {

void SkinObjectUI::Start() {
  Refresh();
  if (auto* view = gameObject().GetComponentInChildren<engine::SkeletonAnimation>()) {
    MixSkinManager::SetSkinSkeletonUI(view, SkinCatalog::SkinName(ID));
    if (!animName.empty()) MixSkinManager::SetAnimation(view, animName, true);
  }
}

void SkinObjectUI::Refresh() {
  const UserConfig& user = UserConfig::Instance();
  if (engine::GameObject* lock = lockedObj.Get()) lock->SetActive(!user.CheckSkinUnlock(ID));
  engine::Image* bg = background.Get();
  if (!bg) bg = gameObject().GetComponent<engine::Image>();
  if (!bg) return;
  // An empty sprite name leaves the background's present image in place.
  const std::string& look = user.CurrentSkinUsing() == ID ? selectedSprite : plainSprite;
  if (!look.empty()) bg->sprite = look;
}

}  // namespace game::skins
