#pragma once
// Identifiers of the numbered event channel; its listeners are cleared at every scene change.

#include "engine/events/EventChannel.h"

namespace game {

enum class EventID {
  ActiveRoom = 0,
  ResetGameMenu = 1,
  UpdateData = 2,
  BannerShowing = 3,
  WatchAd = 4,
  PauseGame = 7,
  UpdateSetting = 8,
  ContinueGame = 9,
  UpdateCoin = 10,
  BoomDelay = 11,
  AttackPlayer = 12,
  UpdateShopSkin = 13,
  UpdateSkinPage = 14,
  UpdateSkin = 15,
  NewSkinGiftBox = 16,
  SpeedUpRacing = 17,
  UpdateRacingTime = 18,
};

using EventDispatcher = engine::EventChannel<EventID>;

}  // namespace game
