#pragma once
// A world with the canvas service on a screen of a chosen size (no drawing), and helpers that
// build small interface trees in code.

#include <string>

#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/World.h"

namespace canvastest {

struct CanvasWorld {
  engine::World world;
  engine::CanvasSystem* system = nullptr;
  engine::Canvas* canvas = nullptr;

  explicit CanvasWorld(engine::Vec2 screen = {540, 960}) {
    system = &world.AddSystem<engine::CanvasSystem>(nullptr);
    system->SetScreenSize(screen);
    auto& root = world.CreateGameObject("Canvas");
    canvas = &root.AddComponent<engine::Canvas>();
  }

  // An element under `parent` (the canvas when null) with point anchors at `anchor`.
  engine::RectTransform& Element(const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                                 engine::Vec2 pos = {}, engine::GameObject* parent = nullptr) {
    auto& go = world.CreateGameObject(name, parent ? &parent->transform() : &canvas->transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(pos);
    return rt;
  }
  // A button with an image at a centre-anchored position; counts its clicks into `clicks`.
  engine::Button& MakeButton(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                             int* clicks, engine::GameObject* parent = nullptr) {
    auto& rt = Element(name, {0.5f, 0.5f}, size, pos, parent);
    rt.gameObject().AddComponent<engine::Image>();
    auto& b = rt.gameObject().AddComponent<engine::Button>();
    if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Screen point (pixels, y up) of a canvas point given from the canvas centre.
  engine::Vec2 Screen(engine::Vec2 canvasFromCentre) const {
    float s = canvas->scaleFactor();
    return system->screenSize() / 2 + canvasFromCentre * s;
  }
  void Tap(engine::Vec2 screen) {
    system->ProcessPointer({screen, true, true, false});
    system->ProcessPointer({screen, false, false, true});
  }
};

inline ::testing::AssertionResult RectNear(engine::Rect got, engine::Rect want, float tol = 0.01f) {
  if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol &&
      std::fabs(got.width - want.width) <= tol && std::fabs(got.height - want.height) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got {" << got.x << ", " << got.y << ", " << got.width << ", " << got.height
         << "} want {" << want.x << ", " << want.y << ", " << want.width << ", " << want.height
         << "}";
}

}  // namespace canvastest
