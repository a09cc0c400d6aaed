/*
 * Runs the real application without a window for the level checks, and reads the shipped campaign
 * and level list from the content folder. A HeadlessGame starts its application in the
 * constructor, and the time then moves only while RunUntil or Run steps the world. Campaign::Load
 * and ShippedLevels start no application: each opens a short-lived world just to reach the
 * resources.
 */
#include "LevelCheck.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace levelcheck {

namespace {
// A private data folder per game (analytics and logs go there), removed with the game.
std::string NewFolder() {
  auto base = std::filesystem::temp_directory_path();
  for (int i = 0;; ++i) {
    // create_directory is true only when it made the folder itself, so a name another process
    // already took moves on to the next i instead of being shared.
    auto p = base / ("levelcheck-" + std::to_string(std::rand()) + "-" + std::to_string(i));
    std::error_code ec;
    if (std::filesystem::create_directory(p, ec)) return p.string();
  }
}
}  // namespace

HeadlessGame::HeadlessGame(const Options& options, int mode, int level) {
  app::AppOptions o;
  o.headless = true;
  o.ads = "none";
  o.audioDevice = false;  // checks run side by side; SDL has one mixer per process
  o.dataRoot = options.dataRoot;
  o.level = std::to_string(mode) + "-" + std::to_string(level);  // progress is not kept
  folder_ = NewFolder();
  o.dataDir = folder_;
  app_ = std::make_unique<app::Application>(o);
  startCode_ = app_->Start();
}

HeadlessGame::HeadlessGame(const Options& options, const std::string& playerFolder)
    : folder_(playerFolder), keepFolder_(true) {
  app::AppOptions o;
  o.headless = true;
  o.ads = "instant";
  o.audioDevice = false;
  o.dataRoot = options.dataRoot;
  o.dataDir = folder_;
  app_ = std::make_unique<app::Application>(o);
  startCode_ = app_->Start();
}

HeadlessGame::~HeadlessGame() {
  // The application goes before its folder, so nothing in it still uses the files when they are
  // removed.
  app_.reset();
  if (keepFolder_) return;
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

engine::World& HeadlessGame::world() { return app_->world(); }

// The condition is tested before each frame and once more when the time is up, so zero or negative
// seconds run no frame but still ask it. The 1e-9 keeps rounding in the clock from adding a frame.
bool HeadlessGame::RunUntil(double seconds, const std::function<bool()>& done) {
  auto& w = world();
  double end = w.time().unscaledTime + seconds;
  while (w.time().unscaledTime < end - 1e-9) {
    if (done && done()) return true;
    w.StepHeadless();
  }
  return done && done();
}

void HeadlessGame::Run(double seconds) { RunUntil(seconds, nullptr); }

bool HeadlessGame::Play(const std::string& script, const std::string& name, std::string& error) {
  auto parsed = engine::ScriptedInput::Parse(script, name, error);
  if (!parsed) return false;
  if (auto* input = world().Get<engine::Input>()) input->SetScript(std::move(*parsed));
  return true;
}

bool Campaign::Load(const Options& options, std::string& error) {
  engine::World probe(engine::WorldOptions{options.dataRoot});
  auto json = probe.resources().ReadJson("config/remote_defaults");
  if (!json) {
    error = json.error().Describe();
    return false;
  }
  const auto& root = json.value();
  try {
    // at() throws when a key is absent and ends in the catch below; value() falls back to its
    // default, so only Lv and the two sections are required.
    lv = root.at("levelConfig").at("Lv").get<std::vector<std::string>>();
    modeRacingOn = root.at("gameConfig").value("modeRacingOn", false);
    levelOpenMap = root.at("gameConfig").value("levelOpenMap", 0);
  } catch (const std::exception& e) {
    error = "config/remote_defaults.json: levelConfig.Lv must be a list of texts (" +
            std::string(e.what()) + ")";
    return false;
  }
  auto scene = probe.resources().ReadJson("scenes/0_Start");
  if (!scene) {
    error = scene.error().Describe();
    return false;
  }
  // The start-up scene's GameManager holds one terrain look per background number.
  terrainLooks = 0;
  // Walks objects and arrays at every depth, since the component may sit anywhere in the scene
  // tree.
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      if (node.value("type", std::string()) == "GameManager" && node.contains("terrainMaterials"))
        terrainLooks = static_cast<int>(node["terrainMaterials"].size());
      for (const auto& [key, child] : node.items()) find(child);
    } else if (node.is_array()) {
      for (const auto& child : node) find(child);
    }
  };
  find(scene.value());
  return true;
}

std::vector<std::string> ShippedLevels(const ModeCheck& mode, const Options& options) {
  engine::World probe(engine::WorldOptions{options.dataRoot});
  std::vector<std::string> out;
  // The first missing number ends the list, so levels after a gap are not found.
  for (int n = 1;; ++n) {
    std::string path = mode.folder + std::to_string(n);
    if (!probe.resources().Exists(path)) break;
    out.push_back(path);
  }
  return out;
}

}  // namespace levelcheck
