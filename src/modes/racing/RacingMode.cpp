/*
 * Connects the racing mode to the engine's component registry and to the level loader's hand-over
 * table. Installing registers the component types, a check for level templates and a callback that
 * receives the placed level. The check reports missing references as text, while the callback
 * passes the level to the race manager and has it set up the player and police.
 */
#include "modes/racing/RacingMode.h"

#include <any>

#include "engine/canvas/Text.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/racing/CoinRacing.h"
#include "modes/racing/GameRacingManager.h"
#include "modes/racing/InputHandel.h"
#include "modes/racing/LevelRacingController.h"
#include "modes/racing/LevelRacingManager.h"
#include "modes/racing/MovingObject.h"
#include "modes/racing/PlayerRacingController.h"
#include "modes/racing/PoliceRacingController.h"
#include "modes/racing/RacingGameMenu.h"
#include "modes/racing/RoadController.h"
#include "modes/racing/TouchRacingManager.h"
#include "modes/racing/TriggerRacing.h"
#include "shell/LevelHandOvers.h"
#include "shell/UserConfig.h"

namespace game::racing {

void RegisterRacingComponents(engine::ComponentRegistry& r) {
  // The string is the name a template's "type" refers to; CheckLevelTemplate looks for this one
  // literally, so the two must change together.
  r.Register<LevelRacingController>("LevelRacingController");
  r.Register<LevelRacingManager>("LevelRacingManager");
  r.Register<GameRacingManager>("GameRacingManager");
  r.Register<InputHandel>("InputHandel");
  r.Register<TouchRacingManager>("TouchRacingManager");
  r.Register<RacingGameMenu>("RacingGameMenu");
  r.Register<PlayerRacingController>("PlayerRacingController");
  r.Register<PoliceRacingController>("PoliceRacingController");
  r.Register<RoadController>("RoadController");
  r.Register<MovingObject>("MovingObject");
  r.Register<CoinRacing>("CoinRacing");
  r.Register<TriggerRacing>("TriggerRacing");
}

std::optional<std::string> CheckLevelTemplate(const engine::Template& level) {
  const engine::Json& root = level.root.keys;
  auto components = root.find("components");
  if (components != root.end() && components->is_array())
    for (size_t i = 0; i < components->size(); ++i) {
      const engine::Json& c = (*components)[i];
      // Components of other types are skipped but still counted, so a controller in third place is
      // reported as /components/2.
      if (c.value("type", "") != "LevelRacingController") continue;
      for (const char* field : {"player", "policeSpawnPoint"}) {
        auto it = c.find(field);
        // Missing, non-string and empty values are all reported alike, and player is tested first,
        // so a level lacking both names only the player.
        if (it == c.end() || !it->is_string() || it->get<std::string>().empty())
          return level.file + ": /components/" + std::to_string(i) + "/" + field +
                 ": a racing level must name its " +
                 (std::string(field) == "player" ? "player's car" : "police spawn point") +
                 " (a path below the level's root)";
      }
      // The first controller decides; any later one is not examined.
      return std::nullopt;
    }
  // Reached when the root has no components array as well as when none of its entries is a
  // controller.
  return level.file + ": /components: a racing level's root needs a LevelRacingController";
}

void InstallRacingMode(engine::World& world) {
  RegisterRacingComponents(world.registry());
  auto& handOvers = LevelHandOvers::Of(world);
  handOvers.SetCheck(eModeGame::Racing, CheckLevelTemplate);
  handOvers.Set(eModeGame::Racing, [](engine::GameObject& level) -> std::any {
    auto* manager = LevelRacingManager::Instance();
    if (!manager) return {};
    // The order matters: SpawnLevel takes the player and spawn point from the placed level, and
    // SpawnPolice then needs both to place the police car.
    manager->levelSpawn = &level;
    manager->SpawnLevel(UserConfig::Instance().LevelRacing());
    manager->SpawnPolice();
    return {};
  });
}

}  // namespace game::racing
