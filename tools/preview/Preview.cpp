// tt_preview: places one template in an empty world with every engine service installed,
// runs it headless and writes screenshots: a sandbox to look at art, effects and screens
// without the rest of the game. A screen ("ui/MainUI/…") or popup ("ui/Popups/…") is opened
// through the screen stack, with the parameters given by --param (a whole number is passed as
// a number, anything else as text), optionally inside a scene of the game (--scene NAME: the
// scene is loaded first, so a popup shows over that scene's own screens, as in the game).
//
//   tt_preview TEMPLATE [--screenshot FILE.png [--screenshot-at S]]... [--size WxH]
//              [--script FILE] [--seed N] [--param VALUE]... [--scene NAME]
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "shell/CanvasManager.h"
#include "shell/GameData.h"
#include "shell/Params.h"

namespace {

// A whole number as a number, anything else as text: what the screens' Init unpacks.
std::any ParamValue(const std::string& text) {
  int number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc() && end == text.data() + text.size()) return number;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]).starts_with("-")) {
    std::fprintf(stderr,
                 "usage: tt_preview TEMPLATE [--screenshot FILE.png [--screenshot-at S]]... "
                 "[--size WxH] [--script FILE] [--seed N] [--param VALUE]... [--scene NAME]\n");
    return 2;
  }
  std::string templatePath = argv[1];
  std::vector<std::string> args;
  game::Params params;
  std::string sceneName;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--param" || a == "--scene") && i + 1 >= argc) {
      std::fprintf(stderr, "tt_preview: %s needs a value\n", a.c_str());
      return 2;
    }
    if (a == "--param")
      params.Add(ParamValue(argv[++i]));
    else if (a == "--scene")
      sceneName = argv[++i];
    else
      args.push_back(a);
  }
  args.push_back("--headless");
  auto parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tt_preview: %s\n", parsed.error.c_str());
    return 2;
  }
  app::AppOptions options = parsed.options;
  if (options.dataDir.empty()) options.dataDir = "/tmp/tt_preview_userdata";
  if (options.screenshots.empty()) options.screenshots.push_back({"preview.png", 1.0});

  engine::WorldOptions wo;
  if (!options.dataRoot.empty()) wo.dataRoot = options.dataRoot;
  wo.seed = options.seed;
  engine::World world(wo);
  app::InstallServices(world, options);
  auto* renderer = world.Get<engine::Renderer>();
  if (!renderer || !renderer->ok()) {
    std::fprintf(stderr, "tt_preview: no renderer: %s\n",
                 renderer ? renderer->error().c_str() : "");
    return 1;
  }
  if (!options.script.empty()) {
    std::string error;
    auto script = engine::ScriptedInput::Load(options.script, error);
    if (!script) {
      std::fprintf(stderr, "tt_preview: %s\n", error.c_str());
      return 2;
    }
    world.Get<engine::Input>()->SetScript(std::move(*script));
  }
  if (!sceneName.empty()) {
    int index = world.scenes().IndexOf(sceneName);
    if (index < 0) {
      std::fprintf(stderr, "tt_preview: no scene named \"%s\"\n", sceneName.c_str());
      return 1;
    }
    if (auto loaded = world.scenes().LoadSceneNow(index); !loaded) {
      std::fprintf(stderr, "tt_preview: %s\n", loaded.error().Describe().c_str());
      return 1;
    }
    world.StepHeadless();
  }
  // Screens and popups open through the screen stack, as the game opens them, so they sit on
  // the canvas and run their Init.
  auto* screens = world.Get<game::CanvasManager>();
  const std::string folder = game::CanvasManager::kDefaultFolder;
  std::string id = templatePath.substr(templatePath.rfind(folder, 0) == 0 ? folder.size() : 0);
  const bool screen = id.rfind("Popups/", 0) == 0 || id.rfind("MainUI/", 0) == 0;
  if (screens && screen && !engine::Camera::Main(world))
    world.CreateGameObject("Main Camera").AddComponent<engine::Camera>().backgroundColor =
        engine::Color::Hex(0x6ec6ff);
  // The saved half of the player's progress (the daily track, the spin's times), so a screen
  // previewed with a seeded --data-dir shows what that player would see.
  if (screens && screen && !game::GameData::I())
    world.CreateGameObject("Saves").AddComponent<game::GameData>();
  if (screens && id.rfind("Popups/", 0) == 0) {
    if (!screens->Push(id, std::move(params))) return 1;
  } else if (screens && id.rfind("MainUI/", 0) == 0) {
    if (!screens->Init(folder, id, std::move(params))) return 1;
  } else if (!world.Instantiate(templatePath)) {
    return 1;
  }

  double last = 0;
  for (auto& s : options.screenshots) last = std::max(last, s.atSeconds);
  std::vector<bool> taken(options.screenshots.size(), false);
  const double frame = world.options().headlessFrameSeconds;
  while (world.time().unscaledTime < last + frame - 1e-9) {
    for (size_t i = 0; i < options.screenshots.size(); ++i)
      if (!taken[i] &&
          options.screenshots[i].atSeconds <= world.time().unscaledTime + frame + 1e-9) {
        taken[i] = true;
        renderer->RequestScreenshot(options.screenshots[i].file);
      }
    world.StepHeadless();
  }
  for (const std::string& e : renderer->screenshotResults())
    if (!e.empty()) return 1;
  std::printf("frame: %d commands, %d batches, %d triangles\n", renderer->stats().commands,
              renderer->stats().batches, renderer->stats().triangles);
  return 0;
}
