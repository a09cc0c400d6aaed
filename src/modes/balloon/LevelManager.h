#pragma once
// The root of a balloon level: where the rig starts, the camera height of every room (bottom
// first; their number is the room count) and the level's collectables. When the level starts
// it brings in the character on its balloon, at the start point or, after a revive, just below
// the last checkpoint, and shows that room.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"
#include "ui/ItemCollected.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::balloon {

class LevelManager : public engine::Component, public engine::WorldSingleton<LevelManager> {
 public:
  // How far below the checkpoint a revived rig starts, so it rises back into it.
  static constexpr float kReviveBelow = 0.5f;

  engine::Vec2 startPoint{};
  std::vector<float> roomPosY;
  bool isPlaying = true;
  engine::Ref<engine::GameObject> character;
  engine::Ref<engine::Transform> ballon;
  std::map<int, engine::Ref<engine::GameObject>> itemCollecteds;
  std::vector<engine::Ref<ItemCollected>> temp;

  void Start() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  int roomCount() const { return static_cast<int>(roomPosY.size()); }
  // Numbers every collectable of the level by its place and lists them.
  void GetItemCollected();

  template <class B>
  static void Reflect(B& b) {
    b.Field("startPoint", &LevelManager::startPoint);
    b.Field("roomPosY", &LevelManager::roomPosY);
    b.Field("temp", &LevelManager::temp);
  }

 private:
  void SpawnCharacter(int idRoom);
};

}  // namespace game::balloon
