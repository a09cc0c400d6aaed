// The template loader: a fuzzed file is loaded as a template (includes of a small fixture
// template, every field kind, physics colliders) and, when it loads, built in a world whose
// physics then steps, so shapes that pass the checks must also be safe for Box2D.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "FuzzSupport.h"
#include "engine/core/CoreTestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

namespace fs = std::filesystem;

struct Fixture {
  fs::path root;
  std::unique_ptr<engine::World> world;
  Fixture() {
    root = fs::temp_directory_path() / ("tt-fuzz-template-" + std::to_string(::getpid()));
    fs::create_directories(root);
    // The fixture templates the corpus includes ("Good/Hero", "Good/Level", ...).
    fs::copy(fs::path(TT_SOURCE_DIR) / "tests/data/core/Good", root / "Good",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(fs::path(TT_SOURCE_DIR) / "tests/data/core/project", root / "project",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    world = std::make_unique<engine::World>(engine::WorldOptions{root});
    coretest::RegisterTestComponents(world->registry());
    engine::RegisterPhysicsComponents(world->registry());
    world->AddSystem<engine::PhysicsWorld>(*world, engine::PhysicsSettings{});
  }
  ~Fixture() {
    world.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  static Fixture f;
  {
    std::ofstream out(f.root / "Fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  f.world->resources().Evict("Fuzz");
  auto built = f.world->resources().Instantiate("Fuzz");
  if (built) {
    f.world->StepHeadless();
    f.world->DestroyAllExceptPersistent();
    f.world->StepHeadless();
  }
  return 0;
}
