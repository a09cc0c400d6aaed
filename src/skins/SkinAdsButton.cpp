/*
 * Offers one unowned skin for a rewarded advertisement. Each enabling draws a number and passes it
 * to Evaluate, which either puts a skin on offer or hides the object. GetSkinAds works only while
 * offered_ is set, and Hide clears it once the skin is given.
 */
#include "skins/SkinAdsButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/EventID.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"

namespace game::skins {

void SkinAdsButton::Awake() {
  // Evaluate removes owned skins from skinList for good, so the authored order must be saved
  // before the first draw; the sprites follow that order.
  skinListCopy = skinList;
  if (!button) button = gameObject().GetComponent<engine::Button>();
  if (engine::Button* b = button.Get()) b->onClick.AddListener([this] { GetSkinAds(); }, *this);
}

bool SkinAdsButton::CheckReferences(std::string& field, std::string& message) const {
  if (!iconSkin) {
    field = "iconSkin";
    message = "the skin button needs the image that shows the skin";
    return false;
  }
  // The sizes match only for the authored list, before Evaluate shortens it.
  if (sprites.size() != skinList.size()) {
    field = "sprites";
    message = "needs one sprite per entry of skinList (" + std::to_string(skinList.size()) + ")";
    return false;
  }
  return true;
}

void SkinAdsButton::OnEnable() { Evaluate(world().random().Range(0, 100)); }

void SkinAdsButton::Evaluate(int draw) {
  const UserConfig& user = UserConfig::Instance();
  // 1. What the player owns is never offered again.
  std::erase_if(skinList, [&](int id) { return user.CheckSkinUnlock(id); });
  // 2.
  const RemoteConfigStore* store = RemoteConfigStore::Instance();
  int rate = store ? store->gameConfig.skinAdsRate : 0;
  // With a rate of 30, a draw of 31 hides the button. The empty test also protects the pick below,
  // which needs at least one entry.
  if (skinList.empty() || user.LevelPlay() < kFromLevel || rate < draw) return Hide();
  // 3.
  skinIndex = skinList[static_cast<size_t>(world().random().Range(0, int(skinList.size())))];
  // The place comes from the full copy: if skinList was {3, 5, 7} and 3 is now owned, skin 5 still
  // finds sprite 1, not 0.
  auto at = std::find(skinListCopy.begin(), skinListCopy.end(), skinIndex);
  size_t place = static_cast<size_t>(at - skinListCopy.begin());
  if (engine::Image* icon = iconSkin.Get(); icon && place < sprites.size())
    icon->sprite = sprites[place];
  offered_ = true;
}

void SkinAdsButton::Hide() {
  offered_ = false;
  skinIndex = -1;
  gameObject().SetActive(false);
}

void SkinAdsButton::GetSkinAds() {
  API* api = API::Instance();
  if (!api || !offered_) return;
  engine::Ref<SkinAdsButton> self(this);
  api->ShowReward(
      [self](bool done) {
        SkinAdsButton* me = self.Get();
        // The offer is tested again because Hide may have run while the advertisement played; a
        // second completed one then gives nothing.
        if (!done || !me || !me->offered_) return;
        int id = me->skinIndex;
        if (AudioManager* audio = AudioManager::Instance()) audio->Shot("PlayerYeah");
        UserConfig& user = UserConfig::Instance();
        user.AddSkinUnlocked(id);
        user.CurrentSkinUsing.Set(id);
        for (const char* what : {"use_skin", "unlock_skin", "unlock_skin_home"})
          TrackingManager::Track("skin_tracking", {{what, std::to_string(id)}});
        if (auto* channel = me->world().Get<EventDispatcher>()) {
          channel->Post(EventID::UpdateSkin);
          channel->Post(EventID::UpdateShopSkin);
        }
        me->Hide();
      },
      AnalyticID::RewardPlaceID::GetSkinHome);
}

}  // namespace game::skins
