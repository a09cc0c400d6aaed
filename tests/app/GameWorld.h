#pragma once
// A world with every service and component type of the game, headless, on a fresh player
// folder: what the tests of shipped content load screens and templates into.

#include "app/Application.h"
#include "engine/core/World.h"
#include "shell/CanvasManager.h"
#include "support/TestSupport.h"

namespace apptest {

struct GameWorld {
  testing_support::TempDir dir;
  engine::World world;
  GameWorld() {
    app::AppOptions o;
    o.headless = true;
    o.dataDir = dir.path().string();
    o.ads = "instant";
    app::InstallServices(world, o);
  }
  game::CanvasManager& stack() { return *world.Get<game::CanvasManager>(); }
};

}  // namespace apptest
