/*
 * Picks at random between the two shortcut badges, hides the one not picked and draws again for
 * the other.
 */
#include "ui/Badges.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "shell/RemoteConfigStore.h"
#include "shell/UserConfig.h"

namespace game {

void DrawShortcutBadges(engine::World& world, engine::GameObject* skinShopNotifi,
                        engine::GameObject* decorNotifi, eSkinBadgeReason reason) {
  auto show = [](engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
  };
  auto& random = world.random();
  // The upper bound is exclusive: this yields 0 or 1, and Range(0, 11) below yields 0 to 10, of
  // which 0 to 7 show the badge.
  if (random.Range(0, 2) == 1) {
    show(skinShopNotifi, false);
    show(decorNotifi, random.Range(0, 11) <= 7);
    return;
  }
  show(decorNotifi, false);
  const UserConfig& user = UserConfig::Instance();
  bool wantOwned = reason == eSkinBadgeReason::SomeCommonSkinOwned;
  // One matching id in either list is enough; with no config or empty lists it stays false.
  bool reasonHolds = false;
  if (const auto* rc = RemoteConfigStore::Instance())
    for (const auto* list :
         {&rc->skinConfig.skinCommonDefaults1, &rc->skinConfig.skinCommonDefaults2})
      for (int id : *list) reasonHolds = reasonHolds || user.CheckSkinUnlock(id) == wantOwned;
  if (reasonHolds) show(skinShopNotifi, random.Range(0, 11) <= 7);
}

}  // namespace game
