/*
 * Registers three components under their class names, apart from RegisterShellComponents, so a
 * registry needs both calls to know both sets.
 */
#include "shell/ShellPlatformComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/ButtonSound.h"
#include "shell/HandleEventWithAudio.h"
#include "shell/PlatformPromptButtons.h"

namespace game {

void RegisterShellPlatformComponents(engine::ComponentRegistry& r) {
  r.Register<ButtonSound>("ButtonSound");
  r.Register<HandleEventWithAudio>("HandleEventWithAudio");
  r.Register<PlatformPromptButtons>("PlatformPromptButtons");
}

}  // namespace game
