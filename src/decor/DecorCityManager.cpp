/*
 * Runs the city scene: Start repairs stored progress, sets up the areas, camera and panels, and
 * schedules the walkers, while Update turns short presses into TapAt. TapAt either selects a slot
 * and announces it on the event bus, or names the level that opens a locked area. A running tap
 * animation blocks further taps. Without a catalogue the scene never counts as loaded, so no
 * walkers are scheduled and Update ignores input.
 */
#include "decor/DecorCityManager.h"

#include <cmath>

#include "decor/CameraCityDecor.h"
#include "decor/CharacterDecor.h"
#include "decor/DecorLooks.h"
#include "decor/DecorRules.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/kit/PoolingManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "shell/AudioManager.h"
#include "shell/CanvasManager.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/PlatformAccess.h"
#include "shell/ToastMgr.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"

namespace game::decor {

namespace {
// Level 12 gives "Complete level 12 to unlock". The text must contain "{0}": without it find
// returns npos and replace throws.
std::string LockToast(int level) {
  std::string text = DecorCityManager::kLockToast;
  text.replace(text.find("{0}"), 3, std::to_string(level));
  return text;
}
}  // namespace

void DecorCityManager::Awake() {
  engine::Ref<DecorCityManager> self(this);
  if (auto* bus = world().Get<engine::EventBus>())
    bus->Subscribe(
        EventVariables::CharacterHide,
        [self](const std::any&) {
          // Balances the increment in SpawnCharacter, as a leaving walker emits this event once.
          if (DecorCityManager* city = self.Get()) --city->currentCharacterSpawn;
        },
        LifetimeToken());
}

void DecorCityManager::Start() {
  currentCharacterSpawn = 0;
  GameManager* gm = GameManager::Instance();
  // A missing game manager is handled like a missing catalogue.
  const DecorCatalog* catalog = gm ? gm->decorCatalog() : nullptr;
  if (!catalog) {
    // The catalogue's load error is logged; the player gets the way back instead of a city
    // with holes in it.
    for (auto& area : areaDecorManagers)
      if (area) area->gameObject().SetActive(false);
    if (engine::GameObject* panel = comingSoon.Get()) panel->SetActive(true);
    return;
  }
  loaded_ = true;
  if (engine::GameObject* panel = comingSoon.Get()) panel->SetActive(false);
  UserConfig& user = UserConfig::Instance();
  // The repair comes first because the best level, the open areas and the start area are all read
  // from this state below.
  for (const std::string& line : RepairStoredState(user, *catalog))
    engine::Debug::LogError("City progress: " + line);
  int best = user.BestLevelPlay();
  int k = HighestOpenArea(user.levelUnlockArea, best);
  // With k at 1, areas 0 and 1 open and areas 2 and 3 stay locked.
  for (auto& area : areaDecorManagers)
    if (area) area->SetOpen(area->ID <= k);

  startArea_ =
      StartArea(user.levelUnlockArea, best, user.areaData, *catalog, user.Coin(), user.Diamond());
  if (auto* camera = CameraCityDecor::Instance())
    for (auto& area : areaDecorManagers)
      if (area && area->ID == startArea_) camera->SetCamPos({area->transform().position().x, 0});

  if (auto* canvas = CanvasManager::Instance()) {
    canvas->ClearAllCacheUI();
    canvas->Push(kPanel);
  }
  // Both balances: the city is where coins are spent.
  UserInfoPanel::Open(world(), UserInfoPanel::kBoth);

  // The empty check must come before the index: it protects the read of the first area's level.
  bool tutorial =
      user.IsTutDecor() == 0 && !user.levelUnlockArea.empty() && best >= user.levelUnlockArea[0];
  if (engine::GameObject* hand = tut1Map.Get()) hand->SetActive(tutorial);

  if (auto* audio = AudioManager::Instance()) audio->PLayMusicDecor();
  // A call that finds the city full does nothing, and the next one tries again.
  InvokeRepeating("SpawnCharacter", 0, kSpawnEverySeconds, [this] { SpawnCharacter(); });
}

// The repeating call captures a bare this, so it must not outlive the component.
void DecorCityManager::OnDestroy() { CancelInvoke(); }

void DecorCityManager::Update() {
  if (!loaded_) return;
  auto* input = world().Get<engine::Input>();
  if (!input) return;
  if (input->GetMouseButtonDown(0) && !IsPointerOverUI(world())) {
    pointerDown_ = input->mousePosition();
    isClick = true;
  }
  // Tested after the press, so a press and release within one frame still count as a tap.
  if (input->GetMouseButtonUp(0)) {
    bool wasClick = isClick;
    isClick = false;
    engine::Vec2 up = input->mousePosition();
    engine::Vec2 d = up - pointerDown_;
    // The limit is a straight distance and inclusive: 6 pixels across and 8 down make exactly 10,
    // still a tap.
    if (wasClick && !IsPointerOverUI(world()) && std::sqrt(d.x * d.x + d.y * d.y) <= kTapPixels)
      TapAt(up);
  }
}

void DecorCityManager::TapAt(engine::Vec2 screen) {
  auto* input = world().Get<engine::Input>();
  auto* physics = world().Get<engine::PhysicsWorld>();
  if (!input || !physics || isScaling) return;
  GameManager* gm = GameManager::Instance();
  engine::LayerMask mask = gm ? gm->layerMaskDetechClick : engine::kDefaultRaycastLayers;
  engine::Vec2 at = input->ScreenToWorldPoint(screen);
  // The ray is so short that it acts as a test of the tapped point.
  engine::RaycastHit2D hit = physics->Raycast(at, {0, -1}, kTapRay, mask);
  engine::GameObject* go = hit.gameObject();
  if (!go) return;
  if (auto* item = go->GetComponent<DecorItem>()) {
    PlayShot("MapClickItem");
    // Runs before currentDecorItem is replaced; afterwards the old slot could no longer be reached
    // to clear its highlight.
    UnChosenCurrentDecorItem();
    currentDecorItem = engine::Ref<DecorItem>(item);
    PlayTapAnimation(item->transform(), kTapSeconds);
    item->SetChosen(true);
    if (engine::GameObject* hand = tut1Map.Get()) hand->SetActive(false);
    if (auto* bus = world().Get<engine::EventBus>()) {
      // The data is set before the event goes out, so that listeners find this slot and area when
      // they run.
      bus->SetDataGroup(EventVariables::LoadItemDecor, {item->ID, item->IDArea});
      bus->Emit(EventVariables::LoadItemDecor);
    }
    return;
  }
  // The hit object is no slot, so it counts only if its direct parent is an area.
  engine::Transform* parent = go->transform().parent();
  auto* area = parent ? parent->gameObject().GetComponent<AreaDecorManager>() : nullptr;
  if (!area) return;
  PlayShot("MapClickItem");
  UnChosenCurrentDecorItem();
  if (engine::GameObject* lock = area->lockIcon.Get())
    PlayTapAnimation(lock->transform(), kLockTapSeconds);
  const auto& levels = UserConfig::Instance().levelUnlockArea;
  // An area without an entry in the level list, such as the default ID -1, gets the sound and
  // animation but no toast.
  if (area->ID >= 0 && static_cast<size_t>(area->ID) < levels.size())
    ToastMgr::Show(LockToast(levels[static_cast<size_t>(area->ID)]));
}

// Shrinks the target to 0.9 and back. The flag is cleared on kill as well as on completion,
// because a tween cut short would otherwise leave taps blocked for good.
void DecorCityManager::PlayTapAnimation(engine::Transform& t, float seconds) {
  isScaling = true;
  engine::Ref<DecorCityManager> self(this);
  engine::tween::Scale(t, engine::Vec2{0.9f, 0.9f}, seconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([self] {
        if (DecorCityManager* city = self.Get()) city->isScaling = false;
      })
      .OnKill([self] {
        if (DecorCityManager* city = self.Get()) city->isScaling = false;
      });
}

void DecorCityManager::UnChosenCurrentDecorItem() {
  if (DecorItem* item = currentDecorItem.Get()) item->SetChosen(false);
}

void DecorCityManager::SpawnEffect(const engine::TemplateRef& effect, engine::Vec2 at,
                                   float scale) {
  if (effect.empty()) return;
  auto& pools = engine::PoolingManager::Of(world());
  engine::GameObject* fx = pools.pool().Spawn(effect.path, nullptr, at);
  if (!fx) return;
  // Set on every spawn, since a reused object may still have the scale of its last use.
  fx->transform().SetLocalScale({scale, scale});
  engine::ReplayEffects(*fx);
  pools.DisableObject(*fx, kEffectSeconds);
}

void DecorCityManager::SpawnCharacter() {
  // With the default maximum of 6, a seventh walker has to wait until one leaves.
  if (currentCharacterSpawn >= maxCharacterSpawn || character.empty()) return;
  engine::Transform *tl = topLeft.Get(), *bl = botLeft.Get(), *tr = topRight.Get(),
                    *br = botRight.Get();
  if (!tl || !bl || !tr || !br) return;
  engine::Random& random = world().random();
  bool left = random.Range(0, 2) == 0;
  // The start point is a random height between the bottom and top markers of the chosen side.
  engine::Vec2 at =
      left ? engine::Vec2{tl->position().x, random.Range(bl->position().y, tl->position().y)}
           : engine::Vec2{tr->position().x, random.Range(br->position().y, tr->position().y)};
  auto& pools = engine::PoolingManager::Of(world());
  engine::GameObject* go = pools.pool().Spawn(character.path, walkers.Get(), at);
  if (!go) return;
  auto* walker = go->GetComponent<CharacterDecor>();
  // An object without a walker component goes straight back uncounted; it would never emit the
  // event that lowers the count.
  if (!walker) {
    pools.pool().Recycle(*go);
    return;
  }
  ++currentCharacterSpawn;
  walker->Init(left ? Direct::left : Direct::right);
}

}  // namespace game::decor
