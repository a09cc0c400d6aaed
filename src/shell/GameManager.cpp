/*
 * Runs the configuration load, switches game modes, and serves the city's catalogue along with a
 * check of what the player can afford. Awake attaches the settings store to UserConfig before
 * Start launches two coroutines, one waiting for remote data and one for a timeout. Both end in
 * LoadConfig, where a flag lets just the first through. The catalogue is parsed when first asked
 * for, and the outcome is kept for later calls.
 */
#include "shell/GameManager.h"

#include <filesystem>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "shell/PlatformAccess.h"
#include "shell/RemoteConfigStore.h"
#include "shell/SceneLoadManager.h"
#include "shell/SkinConfigLocal.h"
#include "shell/TransitionFX.h"
#include "shell/UserConfig.h"

namespace game {

namespace {
constexpr double kConfigTimeoutSeconds = 3.0;
constexpr double kEndTransitionSeconds = 0.5;
}  // namespace

void GameManager::Awake() {
  if (auto* store = FindSettings(world())) UserConfig::Instance().Attach(*store);
  layerMaskDetechClick = 0;
  for (const std::string& name : layerDetechClick) {
    int layer = world().layers().NameToLayer(name);
    if (layer < 0) {
      engine::Debug::LogError("GameManager.layerMaskDetechClick: no layer \"" + name +
                              "\" in data/project/layers.json; it is left out of the mask");
      continue;
    }
    // Each name sets the bit of its layer, so layers 3 and 5 give 8 | 32 = 40, and a repeated name
    // changes nothing.
    layerMaskDetechClick |= uint32_t{1} << layer;
  }
}

void GameManager::Start() {
  // Whichever ends first runs the load; the other finds configInited set.
  StartRoutine("WaitRemoteData", WaitRemoteData());
  StartRoutine("WaitConfigTimeout", WaitConfigTimeout());
}

engine::Routine GameManager::WaitRemoteData() {
  // The holder is looked up again at each test, so it may appear after this routine has started.
  // If it never does, the timeout routine still gets the configuration loaded.
  co_await engine::Wait::Until([] {
    auto* rc = RemoteConfigStore::Instance();
    return rc && rc->dataArrived();
  });
  LoadConfig();
}

engine::Routine GameManager::WaitConfigTimeout() {
  co_await engine::Wait::RealSeconds(kConfigTimeoutSeconds);
  LoadConfig();
}

void GameManager::LoadConfig() {
  if (configInited) return;
  // Set before the Init calls, so a call that arrives here while they run returns at once.
  configInited = true;
  ++configLoadCount_;
  UserConfig::Instance().Init();
  SkinConfigLocal::Instance().Init();
}

void GameManager::ChangeModeGame(eModeGame mode) {
  currentModeGame = mode;
  StartRoutine("EndTransition", EndTransition());
}

engine::Routine GameManager::EndTransition() {
  co_await engine::Wait::RealSeconds(kEndTransitionSeconds);
  if (auto* fx = TransitionFX::Instance()) fx->EndFade(nullptr);
}

void GameManager::ChangeAndGoTModeGame(eModeGame mode) {
  currentModeGame = mode;
  // The enum value doubles as the scene index, so renumbering eModeGame would change which scene
  // opens.
  if (auto* loader = SceneLoadManager::Instance()) loader->LoadSceneIndex(static_cast<int>(mode));
}

namespace {
// Every sprite name the files under data/sprites/ define; the catalogue names its art.
std::set<std::string> SpriteNames(engine::Resources& resources) {
  std::set<std::string> names;
  std::error_code ec;
  // The error_code overload turns a directory that cannot be opened into an empty loop instead of
  // an exception; the catalogue is then checked against an empty set of names.
  for (const auto& entry : std::filesystem::directory_iterator(resources.root() / "sprites", ec)) {
    if (entry.path().extension() != ".json") continue;
    auto json = resources.ReadJson("sprites/" + entry.path().stem().string());
    if (!json || !json->is_object() || !json->contains("sprites") ||
        !(*json)["sprites"].is_object())
      continue;
    for (const auto& [name, sprite] : (*json)["sprites"].items()) names.insert(name);
  }
  return names;
}
}  // namespace

const DecorCatalog* GameManager::decorCatalog() {
  // The optional tells whether a load was tried, the Result inside it whether that worked. A
  // failure is stored too, so later calls return null without reading the files or logging again.
  if (!decorCatalog_) {
    engine::Resources& resources = world().resources();
    std::string file = std::string(DecorCatalog::kResourcePath) + ".json";
    auto json = resources.ReadJson(DecorCatalog::kResourcePath);
    std::set<std::string> sprites = SpriteNames(resources);
    decorCatalog_ =
        json ? DecorCatalog::Parse(*json, file,
                                   [&](const std::string& s) { return sprites.count(s) > 0; })
             : engine::Result<DecorCatalog>(json.error());
    if (!*decorCatalog_)
      engine::Debug::LogError("City catalogue: " + decorCatalog_->error().Describe());
  }
  // The pointer leads into the stored result, so callers must not hold it across SetDecorCatalog.
  return *decorCatalog_ ? &decorCatalog_->value() : nullptr;
}

bool GameManager::CheckItemDecorCanBuy(const std::vector<ItemInfo>& variants, int coin,
                                       int diamond) {
  // One obtainable variant is enough, wherever it stands. With 100 coins, variants costing 150 and
  // 100 coins give true at the second, because an exact match counts. An empty list gives false.
  for (const ItemInfo& v : variants) {
    switch (v.priceType) {
      case ePriceItemDecorType::RewardAds:
        return true;
      case ePriceItemDecorType::Coin:
        if (coin >= v.price) return true;
        break;
      case ePriceItemDecorType::Diamond:
        if (diamond >= v.price) return true;
        break;
    }
  }
  return false;
}

bool GameManager::CheckItemDecorCanBuy(const std::vector<ItemInfo>& variants) const {
  const UserConfig& user = UserConfig::Instance();
  return CheckItemDecorCanBuy(variants, user.Coin(), user.Diamond());
}

bool GameManager::IsPoiterUI() const { return IsPointerOverUI(world()); }

}  // namespace game
