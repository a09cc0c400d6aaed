// Every service the program installs into its world, in the order the frame loop needs them.
#include "app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"

namespace app {

void InstallServices(engine::World& world, const AppOptions& options) {
  // Input first: its PollInput opens every frame. The renderer draws the window, or an
  // offscreen surface in headless runs (drawn only when a screenshot is due, to stay fast).
  auto& input = world.AddSystem<engine::Input>();
  engine::RendererOptions ro;
  ro.width = options.width;
  ro.height = options.height;
  ro.window = !options.headless;
  ro.fullscreen = options.fullscreen;
  auto& renderer = world.AddSystem<engine::Renderer>(ro, world.options().dataRoot.string());
  renderer.SetDrawOnlyForCaptures(options.headless);
  renderer.debugDraw().enabled = options.debugPhysics;
  engine::RegisterRenderComponents(world.registry());
  input.SetScreenSize(renderer.width(), renderer.height());
  input.SetScreenToWorldHook([&world](engine::Vec2 screen) {
    engine::Camera* camera = engine::Camera::Main(world);
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
  });
  input.SetResizeHook([&renderer, &input](int w, int h) {
    renderer.OnResize(w, h);
    input.SetScreenSize(renderer.width(), renderer.height());
  });
}

}  // namespace app
