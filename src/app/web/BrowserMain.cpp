// tumbletown in the browser: the page passes its URL parameters as the command line
// (web/page.js), and the browser drives the frames. Each animation frame of the page runs one
// frame of the game through emscripten_set_main_loop rather than Asyncify: the game's loop is
// already one call per frame, and Asyncify would make every function that can reach a wait
// larger and slower.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <emscripten.h>

#include "app/Application.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "shell/PlatformAccess.h"

namespace {

struct BrowserRun {
  std::unique_ptr<app::Application> application;
  double lastMs = 0;         // 0 until the first frame
  int64_t savedChanges = 0;  // the store's change count when the folder was last written back
  bool paused = false;       // as the page last said
};

// A hidden page (another tab, the phone's home screen) reaches the game as SDL's window hidden
// event, and the game pauses as for any lost focus. Said on the console, so the page's tests
// (and a developer) can see the game follow the page.
void SayPause(BrowserRun& run) {
  const bool paused = run.application->world().paused();
  if (paused == run.paused) return;
  run.paused = paused;
  std::printf(paused ? "tumbletown: paused (the page is hidden or lost focus)\n"
                     : "tumbletown: running again\n");
  std::fflush(stdout);
}

// What a frame committed to the player's store (settings, save records) is written back to the
// page's IndexedDB at its end: progress the game has acknowledged survives the tab being
// closed once that write completes. page.js runs one write at a time and queues the next.
void KeepPlayerFolder(BrowserRun& run) {
  auto* links = run.application->world().Get<game::PlatformLinks>();
  if (!links || !links->settings) return;
  const int64_t changes = links->settings->database().TotalChanges();
  if (changes == run.savedChanges) return;
  run.savedChanges = changes;
  EM_ASM({
    if (Module.tumbletownSyncPlayerFolder) Module.tumbletownSyncPlayerFolder();
  });
}

void Frame(void* arg) {
  auto* run = static_cast<BrowserRun*>(arg);
  double now = emscripten_get_now();
  double dt = run->lastMs > 0 ? (now - run->lastMs) / 1000.0 : 0;
  const bool first = run->lastMs == 0;
  run->lastMs = now;
  const bool more = run->application->StepWindowed(dt);
  if (first) {
    // The page's clock starts when the page does: this is how long a player looks at the
    // loader before the game draws anything (scripts/test-web.sh reports it).
    std::printf("tumbletown: first frame drawn %.0f ms after the page started\n", now);
    std::fflush(stdout);
  }
  KeepPlayerFolder(*run);
  SayPause(*run);
  if (!more) {
    emscripten_cancel_main_loop();
    run->application->ReportScreenshots();
    std::printf("tumbletown: the run ended\n");
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tumbletown: %s\n", parsed.error.c_str());
    return 2;
  }
  // The player folder is the IndexedDB-backed folder page.js mounted and loaded before main.
  if (parsed.options.dataDir.empty()) parsed.options.dataDir = "/player";
  static BrowserRun run;
  run.application = std::make_unique<app::Application>(parsed.options);
  if (int code = run.application->Start()) return code;
  run.application->BeginWindowed();
  // 0 frames per second: follow the page's animation frames (the display's rate).
  emscripten_set_main_loop_arg(Frame, &run, 0, false);
  return 0;
}
