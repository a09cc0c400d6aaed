// Opening the level list: the popup shown again with its 85 level buttons refreshed (frame,
// number, lock and glow each), plus one frame of the world (every screen's update and the
// canvas layout) and the submission of its draw commands, against the canvas benchmark's busy
// screen (120 cards of six objects in a scroll view) laid out and submitted, measured in the
// same run. Rasterising the surface is left out of both: it costs the same for any screen of
// this size. Goal: the list costs no more than the busy screen (at most 1.0 times).
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "BusyScreen.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "shell/BaseUIMenu.h"
#include "shell/CanvasManager.h"
#include "shell/EventID.h"
#include "shell/GameData.h"
#include "shell/RemoteConfigStore.h"
#include "shell/ShellComponents.h"
#include "shell/ShellPlatformComponents.h"
#include "shell/UserConfig.h"
#include "ui/UiComponents.h"

using namespace engine;

namespace {

RendererOptions Offscreen() {
  RendererOptions o;
  o.width = 540;
  o.height = 960;
  return o;
}

// The screen stack over an offscreen surface, with a player who has played 40 levels.
struct ListScreen {
  std::filesystem::path dbFile =
      std::filesystem::temp_directory_path() / "tumbletown-menus-bench.db";
  std::unique_ptr<SqliteDatabase> db;
  std::unique_ptr<SettingsStore> settings;
  // Outside the world, so a world step lays out but does not rasterise a frame.
  std::unique_ptr<Renderer> renderer =
      std::make_unique<Renderer>(Offscreen(), World().options().dataRoot.string());
  World world;
  CanvasSystem* canvas;
  game::CanvasManager* stack;

  ListScreen() {
    std::filesystem::remove(dbFile);
    std::string error;
    db = SqliteDatabase::Open(dbFile, &error);
    settings = std::make_unique<SettingsStore>(*db);
    game::RegisterShellComponents(world.registry());
    game::RegisterShellPlatformComponents(world.registry());
    RegisterCanvasComponents(world.registry());
    RegisterAnimComponents(world.registry());
    RegisterRenderComponents(world.registry());
    game::RegisterUiComponents(world.registry());
    canvas = &world.AddSystem<CanvasSystem>(renderer.get());
    stack = &world.AddSystem<game::CanvasManager>(world);
    world.AddSystem<EventBus>();
    world.AddSystem<game::EventDispatcher>();
    TweenService::Of(world);
    AnimationService::Of(world);
    game::UserConfig::Instance().Attach(*settings);
    auto& shell = world.CreateGameObject("Shell");
    auto& config = shell.AddComponent<game::RemoteConfigStore>();
    for (int i = 1; i <= 85; ++i) config.levelConfig.Lv.push_back("3-" + std::to_string(i) + "-0");
    shell.AddComponent<game::GameData>();
    game::UserConfig::Instance().LevelPlayUnlocked.Set(40);
    game::UserConfig::Instance().LevelPlay.Set(41);
    world.StepHeadless();
  }
  ~ListScreen() { std::filesystem::remove(dbFile); }  // the world goes first, then the store
};

using bench::BusyScreen;

void BM_OpenLevelListAndOneFrame(benchmark::State& state) {
  ListScreen s;
  game::BaseUIMenu* list = s.stack->Push("Popups/SelectLevelPopup");
  if (!list) return state.SkipWithError("the level list did not open");
  s.renderer->Flush(Color::Black());
  for (auto _ : state) {
    state.PauseTiming();
    list->Pop();
    s.world.StepHeadless();
    s.renderer->Flush(Color::Black());
    state.ResumeTiming();
    list = s.stack->Push("Popups/SelectLevelPopup");  // shown again: every button refreshed
    s.world.StepHeadless();
    s.canvas->Draw(*s.renderer);
    state.PauseTiming();
    s.renderer->Flush(Color::Black());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLevelListAndOneFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyScreenLayoutAndSubmit(benchmark::State& state) {
  BusyScreen s;
  s.renderer->Flush(Color::Black());
  for (auto _ : state) {
    s.canvas->UpdateLayout();
    s.canvas->Draw(*s.renderer);
    state.PauseTiming();
    s.renderer->Flush(Color::Black());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BusyScreenLayoutAndSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
