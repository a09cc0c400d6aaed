/*
 * Plain value groups whose member initialisers hold until JSON is read over them. Reflect ties
 * each field name to its member, and RemoteConfigStore uses that table both to read arriving
 * values and to write the defaults it registers. The name strings are therefore part of the remote
 * format: after a rename, the old field name is skipped as unknown.
 */
#pragma once
// The five groups of tuning values the remote configuration delivers. Each is stored under one
// remote key as a JSON object whose fields are named as here.

#include <string>
#include <vector>

namespace game {

// Reading fills a copy first, so one unreadable field leaves the whole group as it was, while
// absent fields keep their current values: from these initial values, {"mergeLevel": 4} changes
// that field and leaves levelStartInter at 3.
struct GameConfig {
  int levelStartInter = 3;
  int mergeLevel = 2;
  int levelOpenMap = 5;
  bool modeRacingOn = true;
  bool canOpenMap = true;
  int firstSkinProgressIndex = 1;
  int skinAdsRate = 50;
  template <class B>
  static void Reflect(B& b) {
    b.Field("levelStartInter", &GameConfig::levelStartInter);
    b.Field("mergeLevel", &GameConfig::mergeLevel);
    b.Field("levelOpenMap", &GameConfig::levelOpenMap);
    b.Field("modeRacingOn", &GameConfig::modeRacingOn);
    b.Field("canOpenMap", &GameConfig::canOpenMap);
    b.Field("firstSkinProgressIndex", &GameConfig::firstSkinProgressIndex);
    b.Field("skinAdsRate", &GameConfig::skinAdsRate);
  }
};

struct LevelConfig {
  // Each entry is "mode-level-background" text; a remote list is refused whole when it is empty or
  // one entry fails CheckCampaign.
  std::vector<std::string> Lv;
  template <class B>
  static void Reflect(B& b) {
    b.Field("Lv", &LevelConfig::Lv);
  }
};

struct HomeConfig {
  bool canGoHome = false;
  template <class B>
  static void Reflect(B& b) {
    b.Field("canGoHome", &HomeConfig::canGoHome);
  }
};

struct LotteryConfig {
  bool FreeLotteryFirstOpen = true;
  int MaxCountAdsRewardSkin = 3;
  std::vector<int> LevelShowLottery;
  template <class B>
  static void Reflect(B& b) {
    b.Field("FreeLotteryFirstOpen", &LotteryConfig::FreeLotteryFirstOpen);
    b.Field("MaxCountAdsRewardSkin", &LotteryConfig::MaxCountAdsRewardSkin);
    b.Field("LevelShowLottery", &LotteryConfig::LevelShowLottery);
  }
};

struct SkinConfig {
  int coinAds = 100;
  std::vector<int> skinCommonDefaults1;
  std::vector<int> skinCommonDefaults2;
  std::vector<int> skinCommonDefaults3;
  std::vector<int> listPrize;
  std::vector<std::string> listName;
  template <class B>
  static void Reflect(B& b) {
    b.Field("coinAds", &SkinConfig::coinAds);
    b.Field("skinCommonDefaults1", &SkinConfig::skinCommonDefaults1);
    b.Field("skinCommonDefaults2", &SkinConfig::skinCommonDefaults2);
    b.Field("skinCommonDefaults3", &SkinConfig::skinCommonDefaults3);
    b.Field("listPrize", &SkinConfig::listPrize);
    b.Field("listName", &SkinConfig::listName);
  }
};

}  // namespace game
