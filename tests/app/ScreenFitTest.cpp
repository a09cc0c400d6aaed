// Every screen shape from 3:4 to 9:21 shows the whole level: once play begins, every pin, the
// hero and the exit are on screen, and none of them is under the in-game title or the ad
// banner; nor is any wall, floor or ledge of the level under the title block (the title, the
// keys and the progress board shown until the first tap). Screenshots of each case are written
// too, to look at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/Application.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/AdOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPart.h"
#include "modes/pinpull/StickBarrier.h"
#include "modes/pinpull/TriggerPlayerMove.h"
#include "support/TestSupport.h"

namespace {

using engine::Rect;
using engine::Vec2;

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect OnScreen(const engine::Camera& cam, const Rect& world) {
  Vec2 lo = cam.WorldToScreenPoint({world.x, world.y});
  Vec2 hi = cam.WorldToScreenPoint({world.x + world.width, world.y + world.height});
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The screen rectangles of what overlays the level: the in-game title block and the banner.
std::vector<std::pair<std::string, Rect>> Overlays(engine::World& world) {
  std::vector<std::pair<std::string, Rect>> out;
  for (auto* rt : world.FindObjectsOfType<engine::RectTransform>()) {
    const std::string& name = rt->gameObject().name();
    bool title =
        rt->transform().parent() && rt->transform().parent()->gameObject().name() == "Header";
    if (title) out.push_back({name, rt->ScreenRect()});
  }
  for (auto* ad : world.FindObjectsOfType<engine::AdOverlay>())
    if (auto* banner = ad->banner.Get(); banner && banner->activeInHierarchy())
      if (auto* rt = banner->GetComponent<engine::RectTransform>())
        out.push_back({"ad banner", rt->ScreenRect()});
  return out;
}

}  // namespace

TEST(ScreenFitTest, PinsHeroAndExitAreInViewAndClearOfTheOverlaysOnEveryShape) {
  struct Size {
    int width, height, safeTop, safeBottom;
  } sizes[] = {{1080, 1920, 0, 0},
               {1080, 2400, 0, 0},
               {1536, 2048, 0, 0},
               {1080, 2520, 0, 0},
               {1080, 2400, 120, 80}};
  testing_support::TempDir shots;
  for (const Size& size : sizes) {
    for (int level : {1, 3}) {
      std::string name = std::to_string(size.width) + "x" + std::to_string(size.height) + "_" +
                         std::to_string(size.safeTop) + "_level" + std::to_string(level);
      SCOPED_TRACE(name);
      testing_support::TempDir dir;
      app::AppOptions o;
      o.headless = true;
      o.ads = "instant";
      o.dataDir = dir.path().string();
      o.width = size.width;
      o.height = size.height;
      o.safeTop = size.safeTop;
      o.safeBottom = size.safeBottom;
      o.level = "3-" + std::to_string(level);
      app::Application game(o);
      ASSERT_EQ(game.Start(), 0);
      auto& world = game.world();
      using game::pinpull::GamePinPullManager;
      for (int i = 0; i < 60 * 25; ++i) {
        if (GamePinPullManager::Instance() && GamePinPullManager::Instance()->IsPlaying) break;
        world.StepHeadless();
      }
      ASSERT_TRUE(GamePinPullManager::Instance() && GamePinPullManager::Instance()->IsPlaying);
      auto* renderer = world.Get<engine::Renderer>();
      std::string file = (shots.path() / (name + ".png")).string();
      renderer->RequestScreenshot(file);
      world.StepHeadless();
      SDL_Surface* shot = IMG_Load(file.c_str());
      ASSERT_NE(shot, nullptr);
      EXPECT_EQ(shot->w, size.width);
      SDL_FreeSurface(shot);

      auto* cam = engine::Camera::Main(world);
      ASSERT_NE(cam, nullptr);
      Rect screen{0, 0, float(size.width), float(size.height)};
      std::vector<std::pair<std::string, Rect>> things;
      for (auto* pin : world.FindObjectsOfType<game::pinpull::StickBarrier>())
        if (auto* c = pin->GetComponent<engine::Collider2D>())
          things.push_back({"pin " + pin->gameObject().name(), c->bounds()});
      for (auto* t : world.FindObjectsOfType<game::pinpull::TriggerPlayerMove>())
        if (t->moveType == game::pinpull::MoveType::EndGame)
          if (auto* c = t->GetComponent<engine::Collider2D>())
            things.push_back({"exit", c->bounds()});
      for (auto* go : world.FindGameObjectsWithTag("Player"))
        if (auto* c = go->GetComponent<engine::Collider2D>())
          things.push_back({"hero", c->bounds()});
      ASSERT_GE(things.size(), 3u) << "pins, the hero and the exit were found";
      auto overlays = Overlays(world);
      EXPECT_FALSE(overlays.empty());
      for (auto& [what, bounds] : things) {
        Rect r = OnScreen(*cam, bounds);
        EXPECT_TRUE(Inside(r, screen)) << what << " is cut off";
        for (auto& [overlay, o] : overlays)
          EXPECT_FALSE(Overlaps(r, o)) << what << " is under " << overlay;
      }
      // The level's build: its parts may run off the sides or under the banner (the ground),
      // but none lies under the title block.
      int parts = 0;
      for (auto* part : world.FindObjectsOfType<game::pinpull::LevelPart>())
        if (auto* c = part->GetComponent<engine::Collider2D>()) {
          ++parts;
          Rect r = OnScreen(*cam, c->bounds());
          for (auto& [overlay, o] : overlays) {
            if (overlay == "ad banner") continue;
            EXPECT_FALSE(Overlaps(r, o)) << part->gameObject().name() << " is under " << overlay;
          }
        }
      EXPECT_GT(parts, 0);
    }
  }
}
