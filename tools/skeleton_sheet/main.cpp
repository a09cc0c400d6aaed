// Draws a contact sheet of a character skeleton into one PNG, without a window, so the art
// can be looked at after each change:
//
//   skeleton_sheet OUT.png                 the hero in eight animations and six skins
//   skeleton_sheet OUT.png Police          every animation of a skeleton, one cell each
//
// Each cell shows its animation part-way through (the moment given in the table below, or
// 40 % of the animation), labelled with its name.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationService.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// A caption under a cell.
class Label : public Drawable {
 public:
  std::string text;
  void Draw(Renderer& r) override {
    TextStyle s;
    s.pixelSize = 0.22f;
    s.color = Color::Hex(0x1b2a41);
    r.DrawText(text, s, Affine2D::Translate(transform().position()), {0, 0}, Key(r));
  }
};

struct Cell {
  std::string animation;
  std::vector<std::string> skins;
  float at = -1;  // seconds into the animation; < 0: 40 % of it
  std::string caption;
};

std::vector<Cell> HeroCells() {
  const std::string P = "Mode_Pull/";
  return {
      {P + "idle", {"0"}, 0.8f, "idle"},
      {P + "run", {"0"}, 0.15f, "run"},
      {P + "weapon_attack", {"0"}, 0.22f, "weapon_attack"},
      {P + "coin1", {"0"}, 0.4f, "coin1"},
      {P + "open_chest", {"0"}, 0.55f, "open_chest"},
      {P + "balloon_up", {"0"}, 0.3f, "balloon_up"},
      {P + "die_electric", {"0"}, 0.05f, "die_electric"},
      {P + "die_enemy", {"0"}, 0.95f, "die_enemy"},
      {P + "idle", {"1"}, 0.4f, "skin 1"},
      {P + "idle", {"5"}, 0.4f, "skin 5"},
      {P + "idle", {"7"}, 0.4f, "skin 7"},
      {P + "idle", {"12", "mask/mask"}, 0.4f, "skin 12 + mask"},
      {P + "idle", {"14"}, 0.4f, "skin 14"},
      {P + "idle", {"20"}, 0.4f, "skin 20"},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: skeleton_sheet OUT.png [SkeletonName]\n");
    return 2;
  }
  std::string out = argv[1];
  std::string name = argc > 2 ? argv[2] : "Hero";

  World world;
  world.registry().Register<Label>("Label");
  auto& anims = AnimationService::Of(world);
  auto data = anims.LoadSkeleton("skeletons/" + name);
  if (!data) {
    std::fprintf(stderr, "%s\n", data.error().Describe().c_str());
    return 1;
  }
  std::vector<Cell> cells;
  if (name == "Hero") {
    cells = HeroCells();
  } else {
    for (auto& a : data.value()->AnimationNames()) cells.push_back({a, {}, -1, a});
  }

  const int columns = name == "Hero" ? 8 : std::min<int>(8, static_cast<int>(cells.size()));
  const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  const float cellW = 2.2f, cellH = 3.0f;
  float scale = name == "Hero" ? 0.2f : name == "Police" ? 0.24f : name == "Dog" ? 0.3f : 0.22f;
  // Characters stand on the bottom of their cell; banners and props sit in its middle.
  float base = name == "Hero" || name == "Police" || name == "Dog" ? 0.45f : cellH * 0.45f;

  RendererOptions ro;
  ro.width = static_cast<int>(columns * cellW * 100);
  ro.height = static_cast<int>(rows * cellH * 100);
  auto& renderer = world.AddSystem<Renderer>(ro, world.options().dataRoot.string());
  if (!renderer.ok()) {
    std::fprintf(stderr, "renderer: %s\n", renderer.error().c_str());
    return 1;
  }
  auto& camGo = world.CreateGameObject("Camera");
  auto& cam = camGo.AddComponent<Camera>();
  cam.orthographicSize = rows * cellH / 2;
  cam.backgroundColor = Color::Hex(0xeef3f8);
  camGo.transform().SetPosition({columns * cellW / 2, -rows * cellH / 2});

  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    float x = (static_cast<float>(i % columns) + 0.5f) * cellW;
    float y = -(static_cast<float>(i / columns) + 1) * cellH + base;
    auto& go = world.CreateGameObject(c.caption);
    go.transform().SetPosition({x, y});
    go.transform().SetLocalScale({scale, scale});
    auto skel = std::make_unique<SkeletonAnimation>();
    skel->skeletonDataAsset = "skeletons/" + name;
    skel->sortingOrder = static_cast<int>(i);
    auto& s = static_cast<SkeletonAnimation&>(go.AttachComponent(std::move(skel)));
    if (!c.skins.empty()) s.SetSkins(c.skins);
    if (auto e = s.SetAnimation(0, c.animation, false)) {
      e->mixDuration = 0;
      e->trackTime = c.at >= 0 ? c.at : e->duration() * 0.4f;
    }
    s.timeScale = 0;  // hold the chosen moment
    s.Refresh();
    auto& label = world.CreateGameObject(c.caption + " label").AddComponent<Label>();
    label.text = c.caption;
    label.transform().SetPosition({x, y - 0.25f});
  }
  renderer.RequestScreenshot(out);
  world.StepHeadless();
  world.StepHeadless();
  for (auto& r : renderer.screenshotResults())
    if (!r.empty()) {
      std::fprintf(stderr, "screenshot: %s\n", r.c_str());
      return 1;
    }
  std::printf("wrote %s (%zu cells)\n", out.c_str(), cells.size());
  return 0;
}
