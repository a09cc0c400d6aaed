#pragma once
// A world with an offscreen renderer and a camera: what the render tests draw into.

#include <SDL_surface.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/TestSupport.h"

namespace rendertest {

struct RenderFixture : ::testing::Test {
  static constexpr int kWidth = 100, kHeight = 200;
  engine::World world;
  engine::Renderer* renderer = nullptr;
  engine::Camera* camera = nullptr;

  RenderFixture() {
    engine::RendererOptions o;
    o.width = kWidth;
    o.height = kHeight;
    renderer = &world.AddSystem<engine::Renderer>(o, testing_support::ShippedData().string());
    auto& cam = world.CreateGameObject("Main Camera");
    camera = &cam.AddComponent<engine::Camera>();
    camera->orthographicSize = 5;  // 10 units tall: 20 pixels per unit
    camera->fitAspect = 0;         // the height alone, whatever the screen
    camera->backgroundColor = engine::Color::Hex(0x203040);
  }
  // Pixels of the last frame that differ from `c` by more than `tol` in a channel.
  int CountPixelsUnlike(engine::Color c, float tol = 0.05f) const {
    SDL_Surface* s = renderer->ReadPixels();
    if (!s) return -1;
    int n = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        if (std::fabs(p[0] / 255.f - c.r) > tol || std::fabs(p[1] / 255.f - c.g) > tol ||
            std::fabs(p[2] / 255.f - c.b) > tol)
          ++n;
      }
    SDL_FreeSurface(s);
    return n;
  }
  // Pixel at (x, y) counted from the top-left, as in a PNG viewer.
  engine::Color At(int x, int y) const { return renderer->ReadPixel(x, y); }
};

inline ::testing::AssertionResult Near(engine::Color got, engine::Color want, float tol = 0.03f) {
  if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
      std::fabs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

}  // namespace rendertest
