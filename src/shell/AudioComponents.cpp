/*
 * Binds the two audio component types to the names under which the engine's component registry
 * knows them.
 */
#include "shell/AudioComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/ButtonSound.h"
#include "shell/HandleEventWithAudio.h"

namespace game {

void RegisterAudioComponents(engine::ComponentRegistry& r) {
  r.Register<ButtonSound>("ButtonSound");
  r.Register<HandleEventWithAudio>("HandleEventWithAudio");
}

}  // namespace game
