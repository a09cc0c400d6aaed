#pragma once
// Project-wide physics settings (data/project/physics.json): gravity, solver iterations,
// query options and the collision matrix of the 32 layers.
//
// File format:
//   { "gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
//     "allowSleep": true, "queriesHitTriggers": true, "queriesStartInColliders": true,
//     "ignore": [["UI", "*"], ["Liquid", "Liquid"], ["25", "Player"]],
//     "collide": [["25", "Ground"]] }
// Every pair of layers collides unless "ignore" lists it; "collide" then turns pairs back on
// (so a layer can touch only a few others). "*" stands for every layer, and a layer is named
// by its name in layers.json or by its number (for unnamed slots).

#include <array>
#include <filesystem>

#include "engine/core/Layers.h"
#include "engine/core/LoadError.h"
#include "engine/core/Math.h"

namespace engine {

class CollisionMatrix {
 public:
  CollisionMatrix() { rows_.fill(~LayerMask{0}); }
  bool Collides(int a, int b) const {
    return (rows_[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u;
  }
  // Symmetric: a with b and b with a.
  void SetCollides(int a, int b, bool collide);
  LayerMask Row(int layer) const { return rows_[static_cast<size_t>(layer & 31)]; }

 private:
  std::array<LayerMask, Layers::kCount> rows_;
};

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
  bool allowSleep = true;
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;
  CollisionMatrix matrix;

  // Reads the file; layer names are looked up in `layers`. Any bad entry fails the load.
  static Result<PhysicsSettings> Load(const std::filesystem::path& file, const Layers& layers);
};

}  // namespace engine
