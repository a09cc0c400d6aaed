// Every service the program installs into its world, in the order the frame loop needs them.
#include "app/Application.h"
#include "engine/core/World.h"

namespace app {

void InstallServices(engine::World& world, const AppOptions& options) {
  (void)world;
  (void)options;
}

}  // namespace app
