#pragma once
// How an actor dies of each cause: the sound, the animation and the effects, read from a file
// under data/Characters/Deaths/ so that a cause, a sound or an overlay is content, not code.
//
//   { "deaths": { "Elec": { "sound": "PlayerDie", "effect": "ElectricBlast", "effectScale": 0.8,
//                           "effectSeconds": 3, "show": "roundElec",
//                           "animation": "die_electric", "loop": true }, … } }
//
// The steps of one death run in this order: sounds, effect, overlay, animation; when the
// animation completes: overlay hidden, own sound, the actor's own ending, looped replay.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LoadError.h"
#include "engine/core/Reflection.h"
#include "engine/core/Subsystem.h"
#include "engine/kit/PoolKind.h"

namespace engine {
class Resources;
}

namespace game {

struct DeathStep {
  std::string sound;      // played at once; empty for none
  bool ownSound = false;  // the actor's own death sound (a dog's, an officer's), at once
  engine::PoolKind effect = engine::PoolKind::None;  // a pooled effect at the actor
  float effectScale = 1;
  float effectSeconds = 3;  // the effect goes back to its pool after this long
  std::string show;         // an overlay of the actor, by its field name, shown at once
  std::string animation;    // played once unless `loop`
  bool loop = false;
  bool noMix = false;             // replaces the pose at once instead of blending from it
  bool hideWhenDone = false;      // the overlay is hidden again when the animation completes
  bool ownSoundWhenDone = false;  // the actor's own death sound when the animation completes
  bool loopWhenDone = false;      // the animation plays again, looped, once it has completed
};

class DeathTable {
 public:
  // Reads a table; every name in `causes` needs an entry, no other key is allowed, and "show"
  // must name one of `overlays`. Errors name the file and the JSON path.
  static engine::Result<DeathTable> Parse(const engine::Json& root, const std::string& file,
                                          const std::vector<std::string>& causes,
                                          const std::vector<std::string>& overlays);

  // The step of a cause, or nullptr when the table has none.
  const DeathStep* Find(std::string_view cause) const;

 private:
  std::map<std::string, DeathStep, std::less<>> steps_;
};

// The death tables a world has read, by resource path, so each file is read and checked once.
class DeathTables : public engine::Subsystem {
 public:
  // The table at `path`, or nullptr when it does not load; the load error is logged the first
  // time, naming file, JSON path and what to change.
  const DeathTable* Find(engine::Resources& resources, const std::string& path,
                         const std::vector<std::string>& causes,
                         const std::vector<std::string>& overlays);

 private:
  std::map<std::string, engine::Result<DeathTable>, std::less<>> tables_;
};

}  // namespace game
