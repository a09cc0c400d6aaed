// The canvas benchmarks' busy screen: a scroll view of 120 cards in a grid (each a rounded
// image, an icon, two texts and a button) over an offscreen 540x960 surface. Shared so the
// menus benchmark measures its screens against exactly the same yardstick.
#pragma once

#include <string>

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

namespace bench {

// The world owns the systems and every object on the screen; renderer and canvas are plain
// pointers into it, set once by the constructor and usable only while this struct lives.
struct BusyScreen {
  engine::World world;
  engine::Renderer* renderer;
  engine::CanvasSystem* canvas;

  BusyScreen() {
    using namespace engine;
    RendererOptions o;
    o.width = 540;
    o.height = 960;
    renderer = &world.AddSystem<Renderer>(o, world.options().dataRoot.string());
    // The renderer has to be added first, because the canvas system is handed its pointer.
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
    // Anchors and pivot sit in the top left corner, so the content, which starts with height 0,
    // grows downwards as the grid fits it to its cards.
    content.anchorMin = content.anchorMax = content.pivot = {0, 1};
    auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    // Three cells fit a row: 3 * 300 + 2 * 30 = 960 of the 1000 units, where a fourth would need
    // 1290. The 120 cards therefore make 40 rows, 40 * 360 + 39 * 30 = 15570 units high, far more
    // than the 1500 of the view.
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
    // Leaves the screen laid out for its users: BM_CanvasRaycast, for one, goes straight to
    // Raycast without calling UpdateLayout.
    canvas->UpdateLayout();
  }
};

}  // namespace bench
