// Drawing cost offscreen: a frame of 2,000 sprites, 1,000 particles and 20 texts.
//
//   BM_RendererFrame / BM_RawGeometrySameTriangles: the whole renderer (components, sorting,
//   batching, SDL) against handing SDL the very same triangles in one raw SDL_RenderGeometry
//   call. Both are mostly SDL's software rasteriser, so their ratio stays near 1 whatever our
//   side costs.
//   BM_RendererGeometry / BM_DirectGeometrySameTriangles: our side alone, everything before
//   SDL gets the triangles (drawables' commands, sorting, batching, atlas look-ups,
//   tessellation), against building the same triangles straight from world-space corners:
//   one transform per vertex and the indices copied, no sorting, batching or look-ups. Their
//   ratio is what our submission costs over the least any renderer must do for them.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LiquidPass.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

struct Scene {
  World world;
  Renderer* renderer = nullptr;
  ParticleSystem* particles = nullptr;

  Scene() {
    RendererOptions o;  // 540 x 960 offscreen
    renderer = &world.AddSystem<Renderer>(o, std::string(TT_DATA_DIR));
    world.CreateGameObject("Camera").AddComponent<Camera>().orthographicSize = 5;
    const char* sprites[] = {"Items/Coin",  "Items/Diamond",         "Items/Star",
                             "Level/Stone", "Shapes/CircleOutlined", "Items/Bomb"};
    for (int i = 0; i < 2000; ++i) {
      auto& go = world.CreateGameObject("Sprite");
      go.transform().SetPosition(
          {-2.6f + 5.2f * float(i % 50) / 49.0f, -4.6f + 9.2f * float(i / 50) / 39.0f});
      go.transform().SetRotation(float(i * 37 % 360));
      auto& s = go.AddComponent<SpriteRenderer>();
      s.sprite = sprites[i % 6];
      s.sortingOrder = i % 3;
    }
    auto& fx = world.CreateGameObject("Particles");
    particles = &fx.AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->maxParticles = 1000;
    particles->shape = EmitShape::Box;
    particles->boxSize = {5, 9};
    particles->startSpeed = {0, 0};
    particles->startSize = {0.1f, 0.2f};
    particles->startLifetime = {1e6f, 1e6f};
    particles->fadeOut = 0;
    particles->sprite = "Effects/Spark";
    particles->sortingLayer = "Effects";
    particles->Emit(1000);
    for (int i = 0; i < 20; ++i) {
      auto& go = world.CreateGameObject("Text");
      go.transform().SetPosition({0, -4.5f + 0.45f * float(i)});
      auto& t = go.AddComponent<TextRenderer>();
      t.text = "Score " + std::to_string(i * 125);
      t.fontSize = 0.3f;
    }
    world.StepHeadless();  // rasterise sprites and texts once
  }

  // The triangles of one frame as the renderer hands them to SDL (screen pixels).
  void CaptureFrame(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    renderer->SetGeometryCapture(&vertices, &indices);
    world.StepHeadless();
    renderer->SetGeometryCapture(nullptr, nullptr);
  }
};

void BM_RendererFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.world.StepHeadless();
  const auto& st = scene.renderer->stats();
  state.counters["triangles"] = st.triangles;
  state.counters["batches"] = st.batches;
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_RawGeometrySameTriangles(benchmark::State& state) {
  Scene scene;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  scene.CaptureFrame(vertices, indices);
  SDL_Renderer* r = scene.renderer->sdlRenderer();
  SDL_Texture* atlas = scene.renderer->atlasTexture();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 40, 60, 80, 255);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, atlas, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    SDL_RenderPresent(r);
  }
  state.counters["triangles"] = double(indices.size() / 3);
}
BENCHMARK(BM_RawGeometrySameTriangles)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_RendererGeometry(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.renderer->BuildFrameGeometry(scene.world);
  const auto& st = scene.renderer->stats();
  state.counters["triangles"] = st.triangles;
  state.counters["batches"] = st.batches;
}
BENCHMARK(BM_RendererGeometry)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_DirectGeometrySameTriangles(benchmark::State& state) {
  Scene scene;
  std::vector<SDL_Vertex> captured;
  std::vector<int> indices;
  scene.CaptureFrame(captured, indices);
  // The captured screen vertices taken back to world units (the scene's camera: 10 units
  // high on 960 pixels, centred), so building them again costs a transform each.
  const float ppu = 96;
  const Vec2 center{270, 480};
  Affine2D worldToScreen = Affine2D::Translate(center) * Affine2D::Scale({ppu, -ppu});
  std::vector<SDL_Vertex> world = captured;
  for (SDL_Vertex& v : world)
    v.position = {(v.position.x - center.x) / ppu, -(v.position.y - center.y) / ppu};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> built;
  vertices.reserve(world.size());
  built.reserve(indices.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(worldToScreen);
    vertices.clear();
    built.clear();
    for (const SDL_Vertex& v : world) {
      Vec2 p = worldToScreen.Apply({v.position.x, v.position.y});
      vertices.push_back({{p.x, p.y}, v.color, v.tex_coord});
    }
    built.insert(built.end(), indices.begin(), indices.end());
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(built.data());
  }
  state.counters["triangles"] = double(indices.size() / 3);
}
BENCHMARK(BM_DirectGeometrySameTriangles)->Unit(benchmark::kMillisecond)->MinTime(2);

// One liquid body of N particles (a chamber of water): the field, the fill and the surface.
void BM_LiquidBody(benchmark::State& state) {
  std::vector<LiquidParticle> particles;
  int n = int(state.range(0));
  for (int i = 0; i < n; ++i)
    particles.push_back(
        {{float(i % 25) * 0.2f + 0.01f * float(i % 7), float(i / 25) * 0.18f}, 0.1f});
  const LiquidStyle& water = *LiquidStyle::Find("Water");
  LiquidMesh mesh;
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (auto _ : state) {
    v.clear();
    idx.clear();
    LiquidPass::BuildBody(water, particles, mesh, v, idx);
    benchmark::DoNotOptimize(v.data());
  }
  state.counters["triangles"] = double(idx.size() / 3);
}
BENCHMARK(BM_LiquidBody)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
