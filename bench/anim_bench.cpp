// Animation costs: a frame of 1,000 running tweens; a frame of 40 heroes advancing and posing
// their skeletons (callbacks included); drawing those 40 heroes offscreen; reading the hero's
// skeleton file.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimationService.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

void BM_Tweens1000(benchmark::State& state) {
  World world;
  auto& service = TweenService::Of(world);
  for (int i = 0; i < 1000; ++i) {
    auto& go = world.CreateGameObject("Box");
    // Endless yoyo loops keep all 1,000 tweens running however many iterations are timed; a single
    // 0.7 s run would be over after about 42 frames and leave the later passes with nothing to
    // move.
    tween::Move(go.transform(), {float(i % 10), 3}, 0.7f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) service.UpdateTweens(world, 1.0f / 60, 1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tweens1000);

struct Heroes {
  World world;
  std::vector<SkeletonAnimation*> skels;
  explicit Heroes(bool withRenderer) {
    if (withRenderer) world.AddSystem<Renderer>(RendererOptions{}, std::string(TT_DATA_DIR));
    world.CreateGameObject("Camera").AddComponent<Camera>().orthographicSize = 5;
    const char* anims[] = {"Mode_Pull/run", "Mode_Pull/idle", "Mode_Pull/weapon_attack",
                           "Mode_Pull/coin1"};
    for (int i = 0; i < 40; ++i) {
      auto& go = world.CreateGameObject("Hero");
      // Eight heroes to a row and five rows, by integer division: hero 39 stands in column 7 of
      // row 4, at x = -2.4 + 4.2 = 1.8 and y = -4 + 7.2 = 3.2.
      go.transform().SetPosition({-2.4f + 0.6f * float(i % 8), -4 + 1.8f * float(i / 8)});
      go.transform().SetLocalScale({0.17f, 0.17f});
      // The asset and skin are set before the component is attached, so the object never holds one
      // without them. AttachComponent takes ownership and returns a base type, hence the cast.
      auto s = std::make_unique<SkeletonAnimation>();
      s->skeletonDataAsset = "skeletons/Hero";
      // Heroes 24 to 39 repeat skins 0 to 15. As 24 is a multiple of 4, a repeated skin also
      // repeats its animation: heroes 1 and 25 both idle.
      s->initialSkinName = std::to_string(i % 24);
      auto& skel = static_cast<SkeletonAnimation&>(go.AttachComponent(std::move(s)));
      skel.SetAnimation(0, anims[i % 4], true);
      skels.push_back(&skel);
    }
  }
};

void BM_Skeletons40Advance(benchmark::State& state) {
  Heroes h(false);
  auto& service = AnimationService::Of(h.world);
  for (auto _ : state) service.UpdateAnimators(h.world, 1.0f / 60, 1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_Skeletons40Advance);

void BM_Skeletons40Draw(benchmark::State& state) {
  Heroes h(true);
  auto* r = h.world.Get<Renderer>();
  r->Render(h.world);  // rasterise every part once
  for (auto _ : state) r->Render(h.world);
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_Skeletons40Draw);

void BM_LoadHeroSkeleton(benchmark::State& state) {
  World world;
  // The result is destroyed inside the loop, so each pass times its release as well as the load.
  for (auto _ : state) {
    auto r = SkeletonData::Load(world.resources(), "skeletons/Hero");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_LoadHeroSkeleton);

}  // namespace

BENCHMARK_MAIN();
