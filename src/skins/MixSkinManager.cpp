/*
 * Dresses skeleton views and controls what plays on their track 0. The three SetSkin calls only
 * build a list of skins for Wear, which checks the view, its skeleton and the first skin before it
 * changes the look.
 */
#include "skins/MixSkinManager.h"

#include "engine/anim/SkeletonAnimation.h"

namespace game::skins {

namespace {
bool Wear(engine::SkeletonAnimation* view, const std::vector<std::string>& skins) {
  // The empty list must be refused here, because front() below needs an element.
  if (!view || skins.empty()) return false;
  // A view whose object has not woken yet loads its skeleton now.
  if (!view->valid() && !view->Initialize()) return false;
  // The first skin is the look; without it the combination would be a bare accessory.
  if (!view->skeleton()->data().FindSkin(skins.front())) return false;
  // The setup pose follows the new skins so that the slots take their attachments from them.
  view->SetSkins(skins);
  view->SetToSetupPose();
  view->Refresh();
  return true;
}
}  // namespace

bool MixSkinManager::SetSkinSkeleton(engine::SkeletonAnimation* view, const std::string& skin,
                                     int indexWeapon) {
  // Any value other than -1 adds the mask, 0 included.
  if (indexWeapon == -1) return Wear(view, {skin});
  return Wear(view, {skin, kMaskSkin});
}

bool MixSkinManager::SetSkinMixSkeleton(engine::SkeletonAnimation* view,
                                        const std::vector<std::string>& skins) {
  return Wear(view, skins);
}

bool MixSkinManager::SetSkinSkeletonUI(engine::SkeletonAnimation* view, const std::string& skin) {
  return Wear(view, {skin});
}

void MixSkinManager::SetTimeScaleCurrentAnim(engine::SkeletonAnimation* view, float timeScale) {
  if (!view) return;
  // Changes only the entry playing now; SetAnimation gives the next one its own speed.
  if (engine::TrackEntry* e = view->GetCurrent(0)) e->timeScale = timeScale;
}

bool MixSkinManager::SetSkeletonDataAsset(engine::SkeletonAnimation* view, const std::string& data,
                                          const std::string& skin) {
  return view && view->SetSkeletonData(data, skin);
}

bool MixSkinManager::SetAnimation(engine::SkeletonAnimation* view, const std::string& name,
                                  bool loop, float timeScale, std::function<void()> onComplete) {
  if (!view || !view->HasAnimation(name)) return false;
  auto entry = view->SetAnimation(0, name, loop);
  if (!entry) return false;
  entry->timeScale = timeScale;
  // The caller's function is moved into the entry's handler, which drops the track argument.
  if (onComplete)
    entry->onComplete = [done = std::move(onComplete)](engine::TrackEntry&) { done(); };
  return true;
}

}  // namespace game::skins
