// Fills the counts of pull-the-pin level templates: coin pickups, counted pins and enemies,
// and the hero reference, from what each level actually holds. Run it after editing a level:
//
//   pinpull_findall PinPullLevels/Level_3 [PinPullLevels/Level_4 ...]
//
// Each named template is built in a headless world, LevelPinPullController.FindAll() counts
// its objects, and the root's LevelPinPullController entry in the JSON file is rewritten.
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/kit/KitComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/LevelPinPullController.h"
#include "modes/pinpull/PinPullComponents.h"
#include "shell/ShellComponents.h"

namespace {

// The path of names from `root` down to `t` ("Hero", "Room/Hero"), or "" when outside.
std::string PathBelow(const engine::Transform& root, const engine::Transform* t) {
  std::string path;
  for (; t && t != &root; t = t->parent())
    path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
  return t == &root ? path : std::string();
}

int Fill(engine::World& world, const std::string& resource) {
  engine::GameObject* level = world.Instantiate(resource);
  if (!level) return 1;  // the load error is already logged
  auto* ctrl = level->GetComponent<game::pinpull::LevelPinPullController>();
  if (!ctrl) {
    std::fprintf(stderr, "%s: the root has no LevelPinPullController\n", resource.c_str());
    return 1;
  }
  ctrl->FindAll();
  auto file = world.resources().root() / (resource + ".json");
  auto json = world.resources().ReadJson(resource);
  if (!json) {
    std::fprintf(stderr, "%s\n", json.error().Describe().c_str());
    return 1;
  }
  engine::Json root = json.value();
  for (auto& c : root["components"]) {
    if (c.value("type", "") != "LevelPinPullController") continue;
    c["totalCoin"] = ctrl->totalCoin;
    c["totalStickBarrie"] = ctrl->totalStickBarrie;
    c["totalEnemy"] = ctrl->totalEnemy;
    if (ctrl->charBase) c["charBase"] = PathBelow(level->transform(), &ctrl->charBase->transform());
  }
  std::ofstream out(file);
  out << root.dump(1) << "\n";
  std::printf("%s: %d coins, %d counted pins, %d enemies\n", resource.c_str(), ctrl->totalCoin,
              ctrl->totalStickBarrie, ctrl->totalEnemy);
  level->Destroy();
  world.StepHeadless();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PinPullLevels/Level_N ...\n", argv[0]);
    return 2;
  }
  engine::World world;
  engine::RegisterPhysicsComponents(world.registry());
  engine::RegisterRenderComponents(world.registry());
  engine::RegisterAnimComponents(world.registry());
  engine::RegisterKitComponents(world.registry());
  game::RegisterShellComponents(world.registry());
  game::pinpull::RegisterPinPullComponents(world.registry());
  world.AddSystem<engine::PhysicsWorld>(world);
  int failures = 0;
  for (int i = 1; i < argc; ++i) failures += Fill(world, argv[i]);
  return failures == 0 ? 0 : 1;
}
