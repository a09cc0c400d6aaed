#pragma once
// The city map on the screens world: the shipped scene and screen over a small fixture
// catalogue (4 areas of 4 slots, 2 variants each), with physics for the taps, scripted pointer
// input, recorded sounds and a pointer-over-panel switch the test sets.

#include <string>
#include <vector>

#include "decor/AreaDecorManager.h"
#include "decor/CameraCityDecor.h"
#include "decor/DecorCityManager.h"
#include "decor/DecorCityUI.h"
#include "decor/DecorComponents.h"
#include "decor/DecorItem.h"
#include "decor/DecorItemUi.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/kit/KitComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "shell/AudioManager.h"
#include "shell/ScreensWorld.h"
#include "shell/ToastMgr.h"
#include "support/DecorCatalogFixture.h"
#include "ui/UiComponents.h"

// Whether a reference names a shown object (or a component on one).
inline bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
template <class T>
bool Shown(const engine::Ref<T>& c) {
  return c && c->gameObject().activeSelf();
}

struct CityWorld : ScreensWorld {
  engine::AudioSystem* audio = nullptr;
  engine::Input* input = nullptr;
  bool overPanel = false;
  engine::GameObject* city = nullptr;

  CityWorld() {
    auto& w = *world;
    game::RegisterUiComponents(w.registry());  // the city's notices are the ui's popups
    game::decor::RegisterDecorComponents(w.registry());
    engine::RegisterPhysicsComponents(w.registry());
    engine::RegisterKitComponents(w.registry());
    w.AddSystem<engine::PhysicsWorld>(w).SetGravity({0, 0});
    input = &w.AddSystem<engine::Input>();
    input->SetScreenSize(540, 960);
    input->SetScreenToWorldHook([&w](engine::Vec2 screen) {
      engine::Camera* camera = engine::Camera::Main(w);
      return camera ? camera->ScreenToWorldPoint(screen) : screen;
    });
    w.Get<game::PlatformLinks>()->pointerOverUI = [this] { return overPanel; };
    audio = &engine::InstallAudio(w, true);
    w.CreateGameObject("Audio").AddComponent<game::AudioManager>();
    std::set<std::string> sprites = DecorFixtureSprites();
    gm().SetDecorCatalog(game::DecorCatalog::Parse(
        DecorCatalogFixture(), "Decor/DecorCatalog.json",
        [sprites](const std::string& s) { return sprites.count(s) > 0; }));
    // Taps reach the city's layer, as the shipped shell sets them.
    gm().layerMaskDetechClick = engine::LayerMask{1} << w.layers().NameToLayer("Decor");
    user().levelUnlockArea = {5, 4, 7, 10};
    user().BestLevelPlay.Set(4);
    user().Coin.Set(1000);
    user().Diamond.Set(20);
  }

  // Places the shipped city and lets it start. Passers-by are the costly part of a frame, so
  // only the tests about them send any out.
  game::decor::DecorCityManager& Open(bool walkers = false) {
    auto placed = world->resources().Instantiate("scenes/4_Map");
    EXPECT_TRUE(placed) << placed.error().Describe();
    city = placed ? *placed : nullptr;
    if (!walkers)
      if (auto* manager = game::decor::DecorCityManager::Instance()) manager->maxCharacterSpawn = 0;
    Step(3);
    audio->ClearPlayed();
    return *game::decor::DecorCityManager::Instance();
  }

  game::decor::DecorCityUI& ui() { return *game::decor::DecorCityUI::Instance(); }
  game::decor::AreaDecorManager& Area(int a) {
    return *game::decor::DecorCityManager::Instance()->areaDecorManagers[size_t(a)];
  }
  game::decor::DecorItem& Slot(int a, int s) { return *Area(a).decorItems[size_t(s)]; }
  engine::Camera& camera() { return *engine::Camera::Main(*world); }

  // Where a world point is on the screen.
  engine::Vec2 ScreenOf(engine::Vec2 at) { return camera().WorldToScreenPoint(at); }
  engine::Vec2 ScreenOf(game::decor::DecorItem& slot) {
    return ScreenOf(slot.transform().position() + engine::Vec2{0, 0.5f});
  }
  // A press at one point and a release at another, a frame apart.
  // (One frame more after the release: a sound starts on the frame after it is asked for.)
  void PressRelease(engine::Vec2 down, engine::Vec2 up) {
    input->QueuePointerDown(0, down);
    Step();
    input->QueuePointerUp(0, up);
    Step(2);
  }
  void Tap(engine::Vec2 at) { PressRelease(at, at); }

  int Shots(std::string_view name) const {
    int n = 0;
    for (auto& p : audio->played())
      if (p.oneShot && p.sound == name) ++n;
    return n;
  }
  std::vector<std::string> Toasts() const {
    auto* toasts = game::ToastMgr::Instance();
    return toasts ? toasts->Showing() : std::vector<std::string>{};
  }
  // The panel's cards, opened on a slot.
  std::vector<game::decor::DecorItemUi*> CardsOf(int area, int slot) {
    ui().LoadItemDecor(slot, area);
    Run(0.6);
    return ui().cards();
  }
};
