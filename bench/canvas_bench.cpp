// Cost of the canvas per frame on a busy screen: a scroll view of 120 cards in a grid (each a
// rounded image, an icon, two texts and a button) plus a top bar. Measures the layout pass,
// a pointer raycast, and drawing into an offscreen 540×960 surface.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

struct BusyScreen {
  World world;
  Renderer* renderer;
  CanvasSystem* canvas;

  BusyScreen() {
    RendererOptions o;
    o.width = 540;
    o.height = 960;
    renderer = &world.AddSystem<Renderer>(o, world.options().dataRoot.string());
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
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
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

void BM_CanvasLayout(benchmark::State& state) {
  BusyScreen s;
  for (auto _ : state) s.canvas->UpdateLayout();
}
BENCHMARK(BM_CanvasLayout)->Unit(benchmark::kMicrosecond);

void BM_CanvasRaycast(benchmark::State& state) {
  BusyScreen s;
  for (auto _ : state) benchmark::DoNotOptimize(s.canvas->Raycast({270, 480}));
}
BENCHMARK(BM_CanvasRaycast)->Unit(benchmark::kMicrosecond);

void BM_CanvasDrawFrame(benchmark::State& state) {
  BusyScreen s;
  if (state.range(0) == 0)  // without the texts
    for (Text* t : s.world.FindObjectsOfType<Text>()) t->SetEnabled(false);
  s.renderer->Flush(Color::Black());
  for (auto _ : state) {
    s.canvas->Draw(*s.renderer);
    s.renderer->Flush(Color::Black());
  }
  state.counters["triangles"] = s.renderer->stats().triangles;
}
BENCHMARK(BM_CanvasDrawFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The surface's own cost per frame: clearing and presenting with nothing drawn.
void BM_EmptyFlush(benchmark::State& state) {
  BusyScreen s;
  for (auto _ : state) s.renderer->Flush(Color::Black());
}
BENCHMARK(BM_EmptyFlush)->Unit(benchmark::kMillisecond);

// Building the frame's draw commands only (layout, meshes, text lookups), without rasterising.
void BM_CanvasSubmit(benchmark::State& state) {
  BusyScreen s;
  s.renderer->Flush(Color::Black());
  for (auto _ : state) {
    s.canvas->Draw(*s.renderer);
    state.PauseTiming();
    s.renderer->Flush(Color::Black());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CanvasSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
