// Cost of the canvas per frame on a busy screen: a scroll view of 120 cards in a grid (each a
// rounded image, an icon, two texts and a button) plus a top bar. Measures the layout pass,
// a pointer raycast, and drawing into an offscreen 540×960 surface.
#include <string>

#include <benchmark/benchmark.h>

#include "BusyScreen.h"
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

using bench::BusyScreen;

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
