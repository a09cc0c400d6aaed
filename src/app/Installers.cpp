// Every service the program installs into its world, in the order the frame loop needs them.
#include "app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Vibrator.h"

namespace app {

void InstallServices(engine::World& world, const AppOptions& options) {
  engine::InstallAudio(world, options.headless);
  world.AddSystem<engine::Vibrator>();
}

}  // namespace app
