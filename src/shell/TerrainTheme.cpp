#include "shell/TerrainTheme.h"

#include "engine/core/Debug.h"
#include "engine/kit/PathTerrain.h"
#include "shell/GameManager.h"

namespace game {

void TerrainTheme::Start() {
  auto* gm = GameManager::Instance();
  if (!gm) return;
  int bg = gm->currentBG;
  if (bg < 0 || static_cast<size_t>(bg) >= gm->terrainMaterials.size()) {
    // Backgrounds fall back to the last one, terrain looks do not: the scene lacks an entry.
    engine::Debug::LogError("No terrain material for background " + std::to_string(bg) + " (" +
                            std::to_string(gm->terrainMaterials.size()) +
                            " in GameManager.terrainMaterials); terrain keeps its own look");
    return;
  }
  if (auto* terrain = GetComponent<engine::PathTerrain>())
    terrain->SetMaterial(gm->terrainMaterials[static_cast<size_t>(bg)]);
}

}  // namespace game
