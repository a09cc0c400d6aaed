/*
 * Sets up the level in Start: it picks the room, spawns the rig, gives the camera its lookups and
 * hands the collectables to LevelWin. SpawnCharacter runs before the camera starts on the room,
 * because it fills the `ballon` reference that the camera's lookup reads. The same room index
 * decides the spawn point and the camera's room.
 */
#include "modes/balloon/LevelManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/balloon/BrevikManager.h"
#include "modes/balloon/BrevikRevive.h"
#include "shell/CameraManager.h"
#include "shell/LevelWin.h"
#include "shell/UserConfig.h"
#include "ui/ItemCollected.h"

namespace game::balloon {

bool LevelManager::CheckReferences(std::string& field, std::string& message) const {
  if (roomPosY.empty()) {
    field = "roomPosY";
    message = "a balloon level needs the camera height of at least one room";
    return false;
  }
  return true;
}

void LevelManager::Start() {
  int idRoom = BrevikRevive::Instance().RoomFor(UserConfig::Instance().LevelPlay());
  // A stored room past the end falls back to the first: with 3 rooms, 0 to 2 are kept and 3
  // becomes 0.
  if (idRoom >= roomCount()) idRoom = 0;
  SpawnCharacter(idRoom);
  if (auto* camera = CameraManager::Instance()) {
    // Both lookups find the level through Instance on each call instead of capturing `this`, so a
    // camera that outlives the level gets an empty answer, not a dangling pointer.
    camera->brevik.balloon = [] {
      auto* level = LevelManager::Instance();
      return level ? level->ballon.Get() : nullptr;
    };
    camera->brevik.roomPosY = [](int room) -> std::optional<float> {
      auto* level = LevelManager::Instance();
      if (!level || room < 0 || room >= level->roomCount()) return std::nullopt;
      return level->roomPosY[size_t(room)];
    };
    camera->OnStartLevelBrevik(idRoom, false);
  }
  // A list loaded with the level is used as it stands; only an empty one starts the scan.
  if (temp.empty()) GetItemCollected();
  std::vector<LevelWin::Collectable> items;
  for (auto& ref : temp)
    if (auto* item = ref.Get()) items.push_back({item->ID, &item->gameObject()});
  LevelWin::PrepareCollectables(items, itemCollecteds);
}

void LevelManager::SpawnCharacter(int idRoom) {
  auto* manager = BrevikManager::Instance();
  if (!manager || manager->character.empty()) return;
  engine::Transform* parent = transform().parent();
  engine::GameObject* rig =
      engine::ObjectPoolExtensions::Spawn(world(), manager->character.path, parent);
  if (!rig) return;
  character = rig;
  // The balloon is taken to be the rig's first child, so the order of children in the rig matters.
  ballon = rig->transform().childCount() > 0 ? rig->transform().GetChild(0) : nullptr;
  if (idRoom != 0) {
    engine::Vec2 p = BrevikRevive::Instance().posCharacterRevive;
    // The checkpoint is a world position, while startPoint is local to the parent. A checkpoint at
    // y 12 puts the rig at y 11.5.
    rig->transform().SetPosition({p.x, p.y - kReviveBelow});
  } else {
    rig->transform().SetLocalPosition(startPoint);
  }
  // The rig's bodies follow its transform only at the next physics step. Queries in this frame,
  // such as a fire arrow's proximity rays, must find the rig where it was placed, not where
  // its bodies were made: after a retry, a rig was popped at once by an arrow over the origin.
  if (auto* physics = world().Get<engine::PhysicsWorld>()) physics->SyncTransforms();
}

void LevelManager::GetItemCollected() {
  // Cleared first, so a second call numbers from 0 again without listing items twice.
  temp.clear();
  itemCollecteds.clear();
  engine::Transform* root = transform().parent() ? transform().parent() : &transform();
  auto found = root->gameObject().GetComponentsInChildren<ItemCollected>(true);
  for (size_t i = 0; i < found.size(); ++i) {
    found[i]->ID = static_cast<int>(i);
    temp.emplace_back(found[i]);
    itemCollecteds[found[i]->ID] = &found[i]->gameObject();
  }
}

}  // namespace game::balloon
