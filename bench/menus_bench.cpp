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

// The canvas benchmark's busy screen: 120 cards (rounded image, icon, two texts, button).
struct BusyScreen {
  World world;
  Renderer* renderer;
  CanvasSystem* canvas;

  BusyScreen() {
    renderer = &world.AddSystem<Renderer>(Offscreen(), world.options().dataRoot.string());
    canvas = &world.AddSystem<CanvasSystem>(renderer);
    auto& root = world.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    auto element = [&](const std::string& name, Transform& parent, Vec2 size) -> RectTransform& {
      auto& go = world.CreateGameObject(name, &parent);
      auto& rt = go.AddComponent<RectTransform>();
      rt.sizeDelta = size;
      return rt;
    };
    auto& view = element("View", root.transform(), {1000, 1500});
    view.gameObject().AddComponent<Image>().SetColor(Color::Hex(0x223344));
    view.gameObject().AddComponent<Mask>();
    auto& content = element("Content", view.transform(), {1000, 0});
    content.anchorMin = content.anchorMax = content.pivot = {0, 1};
    auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {300, 360};
    grid.spacing = {30, 30};
    grid.fitContent = true;
    view.gameObject().AddComponent<ScrollRect>().content = &content;
    for (int i = 0; i < 120; ++i) {
      auto& card = element("Card", content.transform(), {300, 360});
      auto& img = card.gameObject().AddComponent<Image>();
      img.shape = ImageShape::RoundRect;
      img.outlineWidth = 6;
      img.shadowColor = Color(0, 0, 0, 0.3f);
      card.gameObject().AddComponent<Button>();
      auto& icon = element("Icon", card.transform(), {160, 160});
      icon.SetAnchoredPosition({0, 40});
      icon.gameObject().AddComponent<Image>().shape = ImageShape::Ellipse;
      auto& name = element("Name", card.transform(), {260, 60});
      name.SetAnchoredPosition({0, -90});
      name.gameObject().AddComponent<Text>().text = "Skin " + std::to_string(i);
      auto& price = element("Price", card.transform(), {260, 50});
      price.SetAnchoredPosition({0, -145});
      price.gameObject().AddComponent<Text>().text = std::to_string(100 * i);
    }
    canvas->UpdateLayout();
  }
};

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
