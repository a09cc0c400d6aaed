#pragma once
// Reusable instances of templates: Spawn hands out a hidden instance returned earlier, or
// builds a new one; Recycle hides an instance and keeps it for the next Spawn. Instances are
// ordinary objects of the scene, so a scene change destroys them and the pool forgets them.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class World;

class TemplatePool {
 public:
  explicit TemplatePool(World& world) : world_(world) {}

  // An active instance of the template at `position` (world space) under `parent`;
  // nullptr (with the load error logged) when the template cannot be built.
  GameObject* Spawn(std::string_view resourcePath, Transform* parent, Vec2 position,
                    float rotation = 0);
  // Hides the object and keeps it for reuse; false when it did not come from this pool.
  bool Recycle(GameObject& go);
  // Recycles every instance handed out.
  void RecycleAll();
  bool Owns(const GameObject& go) const;

  int freeCount(std::string_view resourcePath) const;
  int liveCount() const;

 private:
  void Prune();

  World& world_;
  std::unordered_map<std::string, std::vector<Ref<GameObject>>> free_;
  struct Out {
    Ref<GameObject> object;
    std::string path;
  };
  std::vector<Out> out_;
};

}  // namespace engine
