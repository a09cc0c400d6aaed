/*
 * Turns a recorded list of pin pulls into touches on a headless world and tells how the play
 * ended. RecordedPulls reads times counted from the start of play and hands back waits; the
 * constructor prepares progress, touch handling and the level; Frame then queues no more than one
 * pointer event and steps the world once. UserConfig is reached under a WorldScope on this
 * replay's own world, so that replays running side by side do not mix their progress.
 */
#include "LevelReplay.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/WorldSingleton.h"
#include "support/TestSupport.h"

std::vector<PinPullStep> RecordedPulls(int level, const char* field) {
  auto file = testing_support::ShippedData() / "PinPullLevels" /
              ("Level_" + std::to_string(level) + ".json");
  std::ifstream in(file);
  auto root = nlohmann::json::parse(in, nullptr, false);
  std::vector<PinPullStep> steps;
  // Parsing runs with exceptions off, so a missing or malformed file gives a discarded value,
  // which is no object, and the result is an empty list.
  if (!root.is_object()) return steps;
  std::istringstream lines(root.value(field, ""));
  std::string line;
  double last = 0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    double at = 0;
    std::string verb, pin;
    if (!(words >> at >> verb >> pin) || verb != "pull") continue;
    // "1.5 pull A" followed by "4 pull B" gives waits of 1.5 and 2.5. A skipped line leaves `last`
    // alone, so the next wait still counts from the last accepted pull.
    steps.push_back({pin, static_cast<float>(at - last)});
    last = at;
  }
  return steps;
}

LevelReplay::LevelReplay(int number, std::vector<PinPullStep> recorded,
                         engine::SettingsStore* store)
    : pulls(std::move(recorded)), startLevel(number) {
  engine::WorldScope scope(*w.world);
  auto& user = game::UserConfig::Instance();
  if (store) user.Attach(*store);
  user.LevelPlay.Set(10);  // past the early levels: a win opens the win popup
  user.LevelPullThePin.Set(number);
  w.config->gameConfig.mergeLevel = 2;
  w.world->CreateGameObject("TouchManager")
      .AddComponent<game::pinpull::TouchManager>()
      .layerMaskBarrier = {"Pin"};
  level = w.world->Instantiate("PinPullLevels/Level_" + std::to_string(number));
  // A level that cannot be instantiated leaves `level` and `ctrl` null and nothing loaded.
  if (!level) return;
  ctrl = level->GetComponent<game::pinpull::LevelPinPullController>();
  if (ctrl) w.Load(*ctrl);
}

game::UserConfig& LevelReplay::Progress() {
  engine::WorldScope scope(*w.world);
  return game::UserConfig::Instance();
}

void LevelReplay::Frame() {
  double now = w.world->time().unscaledTime;
  // A negative waitEnd_ means no wait is armed; the first one starts on the first frame that finds
  // the game playing, so the intro does not eat into it.
  if (w.game->IsPlaying && waitEnd_ < 0 && next_ < pulls.size())
    waitEnd_ = now + pulls[next_].waitBefore;
  auto& input = w.input();
  switch (tapPhase_) {
    case 0:
      if (waitEnd_ >= 0 && now >= waitEnd_ && next_ < pulls.size()) {
        engine::Transform* pin = level->transform().Find(pulls[next_].pin);
        if (pin) {
          tapAt_ = pin->position();
          input.QueuePointerDown(0, tapAt_);
          tapPhase_ = 1;
        } else {
          ++next_;  // a missing pin is a bad recording; the replay then fails to win
        }
      }
      break;
    case 1:
      input.QueuePointerMove(0, tapAt_);
      tapPhase_ = 2;
      break;
    default:
      input.QueuePointerUp(0, tapAt_);
      tapPhase_ = 0;
      // After the last pull this is -1, and with next_ at the end of the list nothing arms it
      // again.
      waitEnd_ = ++next_ < pulls.size() ? now + pulls[next_].waitBefore : -1;
      break;
  }
  w.world->StepHeadless();
}

bool LevelReplay::Over() {
  // A win or loss that comes before the last recorded pull does not end the replay.
  return next_ >= pulls.size() && tapPhase_ == 0 && (Won() || w.game->IsLose);
}

void LevelReplay::RunToEnd(double seconds) {
  double end = w.world->time().unscaledTime + seconds;
  while (!Over() && w.world->time().unscaledTime < end) Frame();
}

uint64_t LevelReplay::StateHash() const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  // The mix takes raw float bytes in the order of the world's object list, so a position off by
  // its last bit, or two objects swapped, changes the digest.
  for (auto& go : w.world->objects()) {
    mix(go->name().data(), go->name().size());
    bool active = go->activeInHierarchy();
    mix(&active, sizeof active);
    engine::Vec2 p = go->transform().position();
    float r = go->transform().rotation();
    mix(&p.x, sizeof p.x);
    mix(&p.y, sizeof p.y);
    mix(&r, sizeof r);
  }
  engine::WorldScope scope(*w.world);
  auto& user = game::UserConfig::Instance();
  for (int v : {user.LevelPullThePin(), user.Coin(), user.Key(), user.LevelPlay()})
    mix(&v, sizeof v);
  return h;
}
