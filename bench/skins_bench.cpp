// The skin shop's cost per second of play, against the plain cost of animating heroes: the
// open shop (its preview hero animating, 23 skin cards each showing a posed hero, the car page
// hidden) is stepped for one second of frames beside 24 bare SkeletonAnimation heroes that
// are advanced and posed every frame. The cards are posed once when they get their skin, so
// the shop should cost little more than the heroes (goal: at most 1.5 times).
//
// Dressing: wearing a skin with the gas mask (one combined skin of two) against a plain skin
// change (goal: at most 3 times).
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/render/RenderComponents.h"
#include "shell/CanvasManager.h"
#include "shell/EventID.h"
#include "shell/RemoteConfigStore.h"
#include "shell/ShellComponents.h"
#include "skins/MixSkinManager.h"
#include "skins/ShopSkinMenu.h"
#include "skins/SkinsComponents.h"

namespace {

constexpr int kFramesPerSecond = 60;

std::unique_ptr<engine::World> ScreenWorld() {
  auto world = std::make_unique<engine::World>();
  auto& w = *world;
  game::RegisterShellComponents(w.registry());
  engine::RegisterCanvasComponents(w.registry());
  engine::RegisterAnimComponents(w.registry());
  engine::RegisterRenderComponents(w.registry());
  game::skins::RegisterSkinsComponents(w.registry());
  w.AddSystem<engine::CanvasSystem>(nullptr);
  w.AddSystem<game::CanvasManager>(w);
  w.AddSystem<engine::EventBus>();
  w.AddSystem<game::EventDispatcher>();
  engine::TweenService::Of(w);
  engine::AnimationService::Of(w);
  w.CreateGameObject("Shell").AddComponent<game::RemoteConfigStore>();
  w.StepHeadless();
  return world;
}

void Second(engine::World& w) {
  for (int i = 0; i < kFramesPerSecond; ++i) w.StepHeadless();
}

void BM_OpenShopOneSecond(benchmark::State& state) {
  auto world = ScreenWorld();
  auto* shop = dynamic_cast<game::skins::ShopSkinMenu*>(
      game::CanvasManager::Instance()->Push(game::skins::ShopSkinMenu::kIdentifier));
  if (!shop) return state.SkipWithError("the shop did not open");
  Second(*world);  // past the scale-in
  for (auto _ : state) Second(*world);
  state.counters["skeletons"] =
      static_cast<double>(world->FindObjectsOfType<engine::SkeletonAnimation>(false).size());
}
BENCHMARK(BM_OpenShopOneSecond)->Unit(benchmark::kMillisecond);

void BM_BareHeroesOneSecond(benchmark::State& state) {
  auto world = ScreenWorld();
  for (int i = 0; i < 24; ++i) {
    auto& go = world->CreateGameObject("Hero" + std::to_string(i));
    auto& hero = go.AddComponent<engine::SkeletonAnimation>();
    hero.skeletonDataAsset = "skeletons/Hero";
    hero.Initialize(true);
    hero.SetSkin(std::to_string(i));
    hero.SetAnimation(0, "Mode_Escape/idle", true);
  }
  Second(*world);
  for (auto _ : state) Second(*world);
}
BENCHMARK(BM_BareHeroesOneSecond)->Unit(benchmark::kMillisecond);

// The skeleton share of the same second: every active skeleton of the shop (or the 24 heroes)
// advanced and posed as the animation step does, without the rest of the frame.
void AdvanceSkeletons(engine::World& w, benchmark::State& state) {
  std::vector<engine::SkeletonAnimation*> skeletons;
  for (auto* s : w.FindObjectsOfType<engine::SkeletonAnimation>(false))
    if (s->isActiveAndEnabled()) skeletons.push_back(s);
  for (auto _ : state)
    for (int i = 0; i < kFramesPerSecond; ++i)
      for (auto* s : skeletons) s->Advance(1.0f / kFramesPerSecond);
  state.counters["skeletons"] = static_cast<double>(skeletons.size());
}

void BM_ShopSkeletonsOneSecond(benchmark::State& state) {
  auto world = ScreenWorld();
  game::CanvasManager::Instance()->Push(game::skins::ShopSkinMenu::kIdentifier);
  Second(*world);
  AdvanceSkeletons(*world, state);
}
BENCHMARK(BM_ShopSkeletonsOneSecond)->Unit(benchmark::kMicrosecond);

void BM_BareHeroSkeletonsOneSecond(benchmark::State& state) {
  auto world = ScreenWorld();
  for (int i = 0; i < 24; ++i) {
    auto& hero = world->CreateGameObject("Hero").AddComponent<engine::SkeletonAnimation>();
    hero.skeletonDataAsset = "skeletons/Hero";
    hero.Initialize(true);
    hero.SetAnimation(0, "Mode_Escape/idle", true);
  }
  Second(*world);
  AdvanceSkeletons(*world, state);
}
BENCHMARK(BM_BareHeroSkeletonsOneSecond)->Unit(benchmark::kMicrosecond);

struct Dressing {
  std::unique_ptr<engine::World> world = ScreenWorld();
  engine::SkeletonAnimation* hero = nullptr;
  Dressing() {
    hero = &world->CreateGameObject("Hero").AddComponent<engine::SkeletonAnimation>();
    hero->skeletonDataAsset = "skeletons/Hero";
    hero->Initialize(true);
  }
};

void BM_SetSkinPlain(benchmark::State& state) {
  Dressing d;
  int i = 0;
  for (auto _ : state)
    game::skins::MixSkinManager::SetSkinSkeleton(d.hero, std::to_string(i++ % 24), -1);
}
BENCHMARK(BM_SetSkinPlain)->Unit(benchmark::kMicrosecond);

void BM_SetSkinWithMask(benchmark::State& state) {
  Dressing d;
  int i = 0;
  for (auto _ : state)
    game::skins::MixSkinManager::SetSkinSkeleton(d.hero, std::to_string(i++ % 24), 0);
}
BENCHMARK(BM_SetSkinWithMask)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
