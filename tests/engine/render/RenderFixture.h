#pragma once
// A world with an offscreen renderer and a camera: what the render tests draw into.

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
    camera->backgroundColor = engine::Color::Hex(0x203040);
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
