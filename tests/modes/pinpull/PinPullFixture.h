#pragma once
// A small pull-the-pin world for tests: the scene singletons, services that record what the
// mode asks of them, a scripted skeleton, and helpers to build a hero, enemies and a level.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/kit/KitComponents.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderComponents.h"
#include "modes/pinpull/CameraPinPullController.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullController.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PathMotion.h"
#include "modes/pinpull/PinPullComponents.h"
#include "modes/pinpull/PinPullServices.h"
#include "shell/CharacterAnimationController.h"
#include "shell/EventID.h"
#include "shell/RemoteConfigStore.h"
#include "shell/SceneLoadManager.h"
#include "shell/ShellComponents.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "support/ScriptedSkeleton.h"
#include "ui/GameMenu.h"

// A path mover for tests: counts moves and reports a fixed time to the next point.
struct CountingMover : engine::Component, game::pinpull::PathMotion {
  int moves = 0;
  int stops = 0;
  float stepSeconds = 0.5f;
  void Move() override { ++moves; }
  float TimeToNextPoint() const override { return stepSeconds; }
  void Stop() override { ++stops; }
};

struct Recorded {
  std::vector<std::string> screens;  // openScreen paths
  std::vector<std::vector<std::any>> screenParams;
  std::vector<std::string> popups;
  std::vector<std::string> events;  // analytics
  std::vector<std::string> sounds;
  std::vector<int> haptics;
  int chestShown = 0;
};

struct PinPullWorld {
  std::unique_ptr<engine::World> world;
  Recorded rec;
  game::pinpull::GamePinPullManager* game = nullptr;
  game::pinpull::LevelPinPullManager* level = nullptr;
  game::pinpull::CameraPinPullController* camera = nullptr;
  game::RemoteConfigStore* config = nullptr;
  game::GameMenu* levelBar = nullptr;  // the scene's level bar, when asked for

  explicit PinPullWorld(engine::WorldOptions options = {}, bool withLevelBar = false) {
    world = std::make_unique<engine::World>(options);
    game::RegisterShellComponents(world->registry());
    engine::RegisterPhysicsComponents(world->registry());
    engine::RegisterRenderComponents(world->registry());
    engine::RegisterAnimComponents(world->registry());
    engine::RegisterKitComponents(world->registry());
    world->AddSystem<engine::Input>();
    world->AddSystem<engine::PhysicsWorld>(*world);
    game::pinpull::RegisterPinPullComponents(world->registry());
    world->AddSystem<engine::EventBus>();
    world->AddSystem<game::EventDispatcher>();
    auto& s = world->AddSystem<game::pinpull::PinPullServices>();
    s.openScreen = [this](const std::string& p, const std::vector<std::any>& params) {
      rec.screens.push_back(p);
      rec.screenParams.push_back(params);
    };
    s.clearScreenCache = [] {};
    s.pushPopup = [this](const std::string& p) { rec.popups.push_back(p); };
    s.logEvent = [this](const std::string& e) { rec.events.push_back(e); };
    s.shot = [this](const std::string& n, float, float) { rec.sounds.push_back(n); };
    s.haptic = [this](int h) { rec.haptics.push_back(h); };
    s.showChest = [this] { ++rec.chestShown; };

    // The progress this world starts with (the store is the world's own).
    auto& user = game::UserConfig::Instance();
    user.BestLevelPlay.Set(1);
    user.LevelPlay.Set(1);
    user.LevelPlayUnlocked.Set(1);
    user.LevelPullThePin.Set(1);
    user.SkinProgress.Set(0);
    user.IsNewLevel.Set(1);
    user.ItemCollected.clear();

    config = &world->CreateGameObject("RemoteConfig").AddComponent<game::RemoteConfigStore>();
    config->levelConfig.Lv = {"3-1-0", "3-2-0", "3-3-0", "3-4-0", "3-5-0", "3-6-0", "3-7-0"};
    world->CreateGameObject("SceneLoader").AddComponent<game::SceneLoadManager>();
    world->CreateGameObject("Transition").AddComponent<game::TransitionMenu>();
    if (withLevelBar)
      levelBar = &world->CreateGameObject("LevelBar").AddComponent<game::GameMenu>();
    auto& managers = world->CreateGameObject("Managers");
    game = &managers.AddComponent<game::pinpull::GamePinPullManager>();
    level = &managers.AddComponent<game::pinpull::LevelPinPullManager>();
    camera = &world->CreateGameObject("Main Camera")
                  .AddComponent<game::pinpull::CameraPinPullController>();
    // The scene's first frame: the manager opens its screen and starts the music.
    world->StepHeadless();
    rec = {};
  }

  // A hero object (tag "Player") with a scripted skeleton; no physics body.
  game::pinpull::CharacterPinPullBase& MakeHero(engine::Transform* parent = nullptr) {
    auto& go = world->CreateGameObject("Hero", parent);
    go.SetTag("Player");
    auto& skeleton = go.AddComponent<ScriptedSkeleton>();
    (void)skeleton;
    auto& anim = go.AddComponent<game::CharacterAnimationController>();
    auto& hero = go.AddComponent<game::pinpull::CharacterPinPullBase>();
    hero.animationController = &anim;
    return hero;
  }

  // A level root with its controller, placed where the loader would put it.
  game::pinpull::LevelPinPullController& MakeLevel(int pins, int enemies,
                                                   game::pinpull::LevelPinPullType type) {
    auto& go = world->CreateGameObject("Level");
    auto& c = go.AddComponent<game::pinpull::LevelPinPullController>();
    c.totalStickBarrie = pins;
    c.totalEnemy = enemies;
    c.levelPinPullType = type;
    return c;
  }

  // What the loader does once the level is placed.
  void Load(game::pinpull::LevelPinPullController& c) {
    level->levelSpawn = &c.gameObject();
    game->InitLevel();
    level->SpawnLevel(game->currentLevel);
  }

  // Ends the intro the way the camera's arrival does.
  void StartPlay() { game->SetPlayGame(true); }

  void Run(double seconds) { world->RunFor(seconds); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->StepHeadless();
  }
  engine::Input& input() { return *world->Get<engine::Input>(); }
  engine::PhysicsWorld& physics() { return *engine::PhysicsWorld::Of(*world); }

  // A tap: press at `down`, release at `up` a frame later (world points; no renderer maps
  // screen to world one to one).
  void Touch(engine::Vec2 down, engine::Vec2 up) {
    input().QueuePointerDown(0, down);
    world->StepHeadless();
    input().QueuePointerMove(0, up);
    world->StepHeadless();
    input().QueuePointerUp(0, up);
    world->StepHeadless();
  }

  // A static box on a named layer, optionally tagged.
  engine::GameObject& Box(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                          const std::string& layer, const std::string& tag = "Untagged",
                          bool trigger = false) {
    auto& go = world->CreateGameObject(name);
    go.SetTag(tag);
    go.SetLayer(world->layers().NameToLayer(layer));
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    box.Refresh();
    return go;
  }

  // A shipped character template with a scripted skeleton in place of its art.
  template <class T>
  T& Character(const std::string& path, engine::Vec2 at, ScriptedSkeleton** skeleton = nullptr) {
    engine::GameObject* go = world->Instantiate(path, at);
    auto* skel = &go->transform().Find("Skeleton")->gameObject().AddComponent<ScriptedSkeleton>();
    if (skeleton) *skeleton = skel;
    return *go->GetComponent<T>();
  }

  static ScriptedSkeleton& Skeleton(engine::Component& c) {
    return *c.gameObject().GetComponentInChildren<ScriptedSkeleton>(true);
  }
};
