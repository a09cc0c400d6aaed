#pragma once
// The local skin configuration object, one per world; its start-up step has nothing to do yet
// but is kept so the start-up order stays as the shell expects.

#include "engine/core/WorldSingleton.h"

namespace game {

class SkinConfigLocal : public engine::WorldService<SkinConfigLocal> {
 public:
  void Init() { inited = true; }
  bool inited = false;
};

}  // namespace game
