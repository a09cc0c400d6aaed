/*
 * Each frame moves x by speed times deltaTime, then draws y jitter before rotation from
 * world().random().
 */
#include "CoreTestTypes.h"

#include "engine/core/World.h"

namespace coretest {

void Mover::Update() {
  auto& rnd = world().random();
  transform().Translate({speed * time().deltaTime, rnd.Range(-0.01f, 0.01f)});
  transform().SetLocalRotation(transform().localRotation() + rnd.Range(0, 3));
}

}  // namespace coretest
