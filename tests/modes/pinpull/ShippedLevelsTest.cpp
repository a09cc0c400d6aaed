// Every shipped pull-the-pin level loads, its counts match what it holds, and a recorded
// solution (pin pulls by touch, headless) wins it; the wrong order of a trap level loses.
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "LevelReplay.h"
#include "PinPullFixture.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/StickBarrier.h"
#include "modes/pinpull/TouchManager.h"
#include "support/TestSupport.h"

using namespace game::pinpull;
using engine::Vec2;

namespace {

struct Play {
  int level;
  std::vector<PinPullStep> pulls;
  bool wins;
  const char* what;
};

struct LevelRun {
  PinPullWorld w;
  engine::GameObject* level = nullptr;
  LevelPinPullController* ctrl = nullptr;

  explicit LevelRun(int number) {
    auto& user = game::UserConfig::Instance();
    user.LevelPlay.Set(10);  // past the early levels: a win opens the win popup
    user.LevelPullThePin.Set(number);
    w.config->gameConfig.mergeLevel = 2;
    w.world->CreateGameObject("TouchManager").AddComponent<TouchManager>().layerMaskBarrier = {
        "Pin"};
    level = w.world->Instantiate("PinPullLevels/Level_" + std::to_string(number));
    if (!level) return;
    ctrl = level->GetComponent<LevelPinPullController>();
    if (ctrl) w.Load(*ctrl);
  }

  // Runs until `done` holds or `seconds` pass; returns whether it held.
  template <class Fn>
  bool RunUntil(double seconds, Fn done) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (done()) return true;
      w.world->StepHeadless();
    }
    return done();
  }

  void Tap(const std::string& pinName) {
    engine::Transform* pin = level->transform().Find(pinName);
    ASSERT_NE(pin, nullptr) << pinName;
    Vec2 at = pin->position();
    w.Touch(at, at);
  }
};

// How many levels ship: data/PinPullLevels/Level_1.json, Level_2.json, ... found on disk. The
// campaign addresses them by number, so a gap in the numbering is a fault too.
int ShippedLevelCount() {
  auto folder = testing_support::ShippedData() / "PinPullLevels";
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (std::regex_match(e.path().filename().string(), std::regex(R"(Level_\d+\.json)"))) ++files;
  int numbered = 0;
  while (std::filesystem::exists(folder / ("Level_" + std::to_string(numbered + 1) + ".json")))
    ++numbered;
  EXPECT_EQ(numbered, files) << "the level files of " << folder << " skip a number";
  return numbered;
}

}  // namespace

TEST(ShippedLevelsTest, CountsMatchWhatEachLevelHolds) {
  int count = ShippedLevelCount();
  EXPECT_GE(count, 3);
  for (int n = 1; n <= count; ++n) {
    SCOPED_TRACE(n);
    LevelRun run(n);
    ASSERT_NE(run.level, nullptr);
    ASSERT_NE(run.ctrl, nullptr);
    int authored[3] = {run.ctrl->totalCoin, run.ctrl->totalStickBarrie, run.ctrl->totalEnemy};
    auto hero = run.ctrl->charBase;
    run.ctrl->FindAll();
    EXPECT_EQ(authored[0], run.ctrl->totalCoin);
    EXPECT_EQ(authored[1], run.ctrl->totalStickBarrie);
    EXPECT_EQ(authored[2], run.ctrl->totalEnemy);
    EXPECT_EQ(hero, run.ctrl->charBase);
    EXPECT_TRUE(hero) << "every level has its hero";
  }
}

// The plays are the ones each template records (its "solution" and "losingPlay").
TEST(ShippedLevelsTest, RecordedSolutionsWinAndTheTrapLoses) {
  const Play plays[] = {
      {1, RecordedPulls(1, "solution"), true, "the bag drops to the hero"},
      {2, RecordedPulls(2, "solution"), true, "the armed hero meets the officer"},
      {3, RecordedPulls(3, "solution"), true, "feed the dog, open the cage, drop the bag"},
      {3, RecordedPulls(3, "losingPlay"), false, "the hungry dog is let out"},
      {1, {}, false, "nothing pulled: no result"},
  };
  for (const auto& p : plays) {
    if (p.level != 1 || p.wins) {
      ASSERT_FALSE(p.pulls.empty()) << p.what << ": the template records no pulls";
    }
    SCOPED_TRACE(p.what);
    LevelRun run(p.level);
    ASSERT_NE(run.ctrl, nullptr);
    auto* game = run.w.game;
    ASSERT_TRUE(run.RunUntil(20, [&] { return game->IsPlaying; })) << "the intro ends";
    for (const auto& pull : p.pulls) {
      run.w.Run(pull.waitBefore);
      run.Tap(pull.pin);
    }
    auto& user = game::UserConfig::Instance();
    int before = user.LevelPullThePin();
    bool won = run.RunUntil(25, [&] { return user.LevelPullThePin() != before || game->IsLose; });
    if (p.pulls.empty()) {
      EXPECT_FALSE(won);
      continue;
    }
    EXPECT_EQ(user.LevelPullThePin() == before + 1, p.wins);
    EXPECT_EQ(game->IsLose, !p.wins);
    if (p.wins) {
      EXPECT_EQ(run.w.rec.screens, std::vector<std::string>{"Popups/WinPopup"});
    } else {
      run.w.Run(2.5);
      EXPECT_EQ(run.w.rec.popups, std::vector<std::string>{"Popups/LosePopup"});
    }
  }
}

namespace {

// FNV-1a over the end state of a played level: every body's position, angle and velocity in
// creation order, each character's last animation, the result, and every sound and haptic pulse the
// mode asked for. Floats are hashed by their bits: a replay is the same only when it is the same to
// the last bit.
struct StateHash {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Float(float f) { Bytes(&f, sizeof f); }
  void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
};

uint64_t PlayAndHash(const Play& p) {
  LevelRun run(p.level);
  auto* game = run.w.game;
  run.RunUntil(20, [&] { return game->IsPlaying; });
  for (const auto& pull : p.pulls) {
    run.w.Run(pull.waitBefore);
    run.Tap(pull.pin);
  }
  run.w.Run(12);
  StateHash s;
  for (auto* body : run.w.world->FindObjectsOfType<engine::Rigidbody2D>(true)) {
    Vec2 at = body->transform().position();
    Vec2 v = body->velocity();
    s.Text(body->gameObject().name());
    for (float f : {at.x, at.y, body->transform().rotation(), v.x, v.y}) s.Float(f);
  }
  for (auto* anim : run.w.world->FindObjectsOfType<game::CharacterAnimationController>(true))
    s.Text(anim->currentAnimationState);
  bool results[] = {game->IsLose, game::UserConfig::Instance().LevelPullThePin() != p.level};
  s.Bytes(results, sizeof results);
  for (const auto& name : run.w.rec.sounds) s.Text(name);
  for (int pulse : run.w.rec.haptics) s.Bytes(&pulse, sizeof pulse);
  return s.h;
}

}  // namespace

// The shipped levels replay to the same end state, bit for bit, run after run and release
// after release. A change to a level, to physics settings or to a rule a level exercises
// changes these numbers on purpose: replay, look at the level, then record the new value.
TEST(ShippedLevelsTest, SolutionsReplayToTheRecordedEndState) {
  struct Case {
    Play play;
    uint64_t recorded;
  };
  const Case cases[] = {
      {{1, RecordedPulls(1, "solution"), true, "level 1 solved"}, 0x7825f834458c085aull},
      {{2, RecordedPulls(2, "solution"), true, "level 2 solved"}, 0x115fe05de1ef2a58ull},
      {{3, RecordedPulls(3, "solution"), true, "level 3 solved"}, 0x962c306efb798d61ull},
      {{3, RecordedPulls(3, "losingPlay"), false, "level 3 lost"}, 0xcf647b7d4721e7deull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.play.what);
    uint64_t first = PlayAndHash(c.play);
    EXPECT_EQ(first, PlayAndHash(c.play)) << "the same pulls give the same end state";
    EXPECT_EQ(first, c.recorded) << std::hex << "0x" << first;
  }
}
