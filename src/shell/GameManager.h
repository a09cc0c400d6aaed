#pragma once
// The shell: holds the current game mode and the level's running tallies, and runs the
// configuration load once per run (as soon as remote data arrives, or after 3 s of real time).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldSingleton.h"
#include "engine/kit/PathTerrain.h"
#include "shell/DecorCatalog.h"
#include "shell/eModeGame.h"

namespace game {

class GameManager : public engine::Component, public engine::WorldSingleton<GameManager> {
 public:
  eModeGame currentModeGame = eModeGame::PullThePin;
  bool isTest = false;
  // A developer's one-level play from the command line (--level): the campaign is just that
  // level, so screens that name campaign progress are beside the point.
  bool directLevel = false;
  int coinCollect = 0;
  int diamondCollected = 0;
  // Whether the last race was won: the box lottery, opened in place of the win popup after a
  // race, passes it on when it opens the win popup.
  bool lastRaceWon = false;
  int currentBG = 0;
  // Terrain look per background number; level terrain takes it when it starts (TerrainTheme).
  std::vector<engine::TerrainMaterial> terrainMaterials;
  // The layers a tap on a level item can hit (balloon items, the balloon rig), authored as
  // layer names; the mask is built from them when the shell wakes.
  std::vector<std::string> layerDetechClick;
  uint32_t layerMaskDetechClick = 0;
  bool configInited = false;

  void Awake() override;
  void Start() override;

  // Sets the mode and uncovers the screen after 0.5 s of real time; loads no scene.
  void ChangeModeGame(eModeGame mode);
  // Sets the mode and loads its scene.
  void ChangeAndGoTModeGame(eModeGame mode);
  // True when a touch is active and the first touch is over the user interface.
  bool IsPoiterUI() const;
  // The configuration load (public for tests; runs at most once).
  void LoadConfig();
  int configLoadCount() const { return configLoadCount_; }

  // The city's catalogue (data/Decor/DecorCatalog.json), read and checked on first use; null
  // when it does not load (the error is logged once, naming file, JSON path and the fix).
  const DecorCatalog* decorCatalog();
  // Replaces the catalogue (tests, tools); a failed result stands for a broken file.
  void SetDecorCatalog(engine::Result<DecorCatalog> catalog) { decorCatalog_ = std::move(catalog); }
  // Whether the player can get one of these variants now: any advertisement variant, a coin
  // variant within the coins, or a diamond variant within the diamonds.
  static bool CheckItemDecorCanBuy(const std::vector<ItemInfo>& variants, int coin, int diamond);
  bool CheckItemDecorCanBuy(const std::vector<ItemInfo>& variants) const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("currentModeGame", &GameManager::currentModeGame);
    b.Field("isTest", &GameManager::isTest);
    b.Field("terrainMaterials", &GameManager::terrainMaterials);
    b.Field("layerMaskDetechClick", &GameManager::layerDetechClick);
  }

 private:
  engine::Routine WaitRemoteData();
  engine::Routine WaitConfigTimeout();
  engine::Routine EndTransition();

  int configLoadCount_ = 0;
  std::optional<engine::Result<DecorCatalog>> decorCatalog_;
};

}  // namespace game
