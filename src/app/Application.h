#pragma once
// The program: builds a world from the command line, installs the engine services and the
// game, loads the start-up scene and runs the frame loop (windowed or headless).

#include <cstdint>
#include <memory>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();

  // Runs until the window closes, the frame/seconds limit is reached or the game quits.
  // Returns the process exit code.
  int Run();
  // What Run does before its loop: checks the renderer, loads the input script and the start-up
  // scene (and the one level of --level). Returns 0, or the exit code of a failed start. Tools
  // that step the world themselves call this instead of Run.
  int Start();
  engine::World& world() { return *world_; }

  // One frame of the windowed loop, `dt` seconds after the last. False once the run is over
  // (the game quit, or the frame or seconds limit is reached). RunWindowed loops over it; the
  // browser build calls it from the page's animation frames.
  bool StepWindowed(double dt);
  // Enables the window's events for the windowed loop (RunWindowed does this itself).
  void BeginWindowed();
  // Logs screenshots that were never taken; false when one is missing or failed.
  bool ReportScreenshots();

 private:
  // Makes the campaign the one level of --level; false (and a message) when it does not exist.
  bool PlayOneLevel();
  // With --city: once a level scene is up, switch to the city map (once).
  void OpenCityOnce();
  bool cityOpened_ = false;
  int RunHeadless();
  int RunWindowed();
  // Asks the renderer for every screenshot due by the end of the next frame.
  void RequestDueScreenshots(double nextFrameSeconds);

  AppOptions options_;
  std::unique_ptr<engine::World> world_;
  std::vector<bool> shotsRequested_;
  // Frames and clamped seconds of the windowed run, paused ones included.
  int64_t windowedFrames_ = 0;
  double windowedSeconds_ = 0;
};

// Installs every engine service and registers every component type the app uses.
// Each service adds itself here.
void InstallServices(engine::World& world, const AppOptions& options);

}  // namespace app
