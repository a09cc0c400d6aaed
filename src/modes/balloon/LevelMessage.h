#pragma once
// The two messages level objects send each other: "fire" launches a fire arrow, "explode"
// pops a lesser balloon. A typed hook instead of calling methods by name: a component that
// answers implements ILevelMessageReceiver, and Send reaches every such component on the
// object.

#include "engine/core/GameObject.h"

namespace game::balloon {

enum class LevelMessage { Fire, Explode };

class ILevelMessageReceiver {
 public:
  virtual ~ILevelMessageReceiver() = default;
  virtual void OnLevelMessage(LevelMessage message) = 0;
};

// Delivers `message` to every receiver on `target`; an object without one ignores it.
inline void Send(engine::GameObject& target, LevelMessage message) {
  for (ILevelMessageReceiver* r : target.GetComponents<ILevelMessageReceiver>())
    r->OnLevelMessage(message);
}

}  // namespace game::balloon
