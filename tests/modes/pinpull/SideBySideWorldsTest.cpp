// Worlds side by side in one process keep their own state: two players on their own folders
// and levels keep their own progress, and a recorded play of every shipped level ends in the
// same state whether it runs alone, next to others on one thread, or on a thread of its own.
#include <thread>

#include <gtest/gtest.h>

#include "LevelReplay.h"
#include "engine/core/WorldSingleton.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "support/TestSupport.h"

namespace {

// A player's folder: its settings database.
struct PlayerFolder {
  testing_support::TempDir dir;
  std::unique_ptr<engine::SqliteDatabase> db;
  std::unique_ptr<engine::SettingsStore> settings;
  PlayerFolder() {
    std::string error;
    db = engine::SqliteDatabase::Open(dir.path() / "settings.db", &error);
    settings = std::make_unique<engine::SettingsStore>(*db);
  }
};

struct Recording {
  int level;
  std::vector<PinPullStep> pulls;
  bool wins;
};

// The recorded plays of the shipped levels: a solution each, and the trap of the third.
const std::vector<Recording>& Recordings() {
  static const std::vector<Recording> plays = {
      {1, {{"PinTreasure", 0.5f}}, true},
      {2, {{"PinDoor", 0.5f}}, true},
      {3, {{"PinMeat", 0.5f}, {"PinCage", 2.5f}, {"PinTreasure", 0.8f}}, true},
      {3, {{"PinCage", 0.5f}}, false},
  };
  return plays;
}

constexpr double kPlaySeconds = 30;

}  // namespace

TEST(SideBySideWorldsTest, TwoPlayersOnTheirOwnFoldersKeepTheirOwnProgress) {
  PlayerFolder first, second;
  LevelReplay a(1, Recordings()[0].pulls, first.settings.get());
  LevelReplay b(3, Recordings()[2].pulls, second.settings.get());
  ASSERT_NE(a.ctrl, nullptr);
  ASSERT_NE(b.ctrl, nullptr);
  {
    engine::WorldScope scope(*a.w.world);
    EXPECT_EQ(game::pinpull::GamePinPullManager::Instance(), a.w.game);
  }
  {
    engine::WorldScope scope(*b.w.world);
    EXPECT_EQ(game::pinpull::GamePinPullManager::Instance(), b.w.game);
  }
  EXPECT_NE(&a.Progress(), &b.Progress());
  // One frame each, in turn, as a level checker searching two plays at once would.
  for (double t = 0; t < kPlaySeconds && !(a.Over() && b.Over()); t += 1.0 / 60) {
    if (!a.Over()) a.Frame();
    if (!b.Over()) b.Frame();
  }
  ASSERT_TRUE(a.Won());
  ASSERT_TRUE(b.Won());
  EXPECT_EQ(a.Progress().LevelPullThePin(), 2);
  EXPECT_EQ(b.Progress().LevelPullThePin(), 4);
  EXPECT_EQ(first.settings->GetInt("LevelPullThePin"), 2) << "the first player's folder";
  EXPECT_EQ(second.settings->GetInt("LevelPullThePin"), 4) << "the second player's folder";
  EXPECT_EQ(a.w.rec.screens, std::vector<std::string>{"Popups/WinPopup"});
  EXPECT_EQ(b.w.rec.screens, std::vector<std::string>{"Popups/WinPopup"});
  // A world gone takes its objects with it; the other still finds its own.
  auto* bGame = b.w.game;
  a.w.world.reset();
  engine::WorldScope scope(*b.w.world);
  EXPECT_EQ(game::pinpull::GamePinPullManager::Instance(), bGame);
}

TEST(SideBySideWorldsTest, RecordedPlaysEndInTheSameStateAloneInterleavedAndOnThreads) {
  const auto& plays = Recordings();
  std::vector<uint64_t> alone;
  for (const auto& p : plays) {
    SCOPED_TRACE(p.level);
    LevelReplay run(p.level, p.pulls);
    ASSERT_NE(run.ctrl, nullptr);
    run.RunToEnd(kPlaySeconds);
    ASSERT_TRUE(run.Over());
    EXPECT_EQ(run.Won(), p.wins);
    alone.push_back(run.StateHash());
  }

  std::vector<std::unique_ptr<LevelReplay>> together;
  for (const auto& p : plays) together.push_back(std::make_unique<LevelReplay>(p.level, p.pulls));
  for (double t = 0; t < kPlaySeconds; t += 1.0 / 60)
    for (auto& run : together)
      if (!run->Over()) run->Frame();
  for (size_t i = 0; i < plays.size(); ++i)
    EXPECT_EQ(together[i]->StateHash(), alone[i]) << "interleaved, play " << i;
  together.clear();

  std::vector<uint64_t> threaded(plays.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < plays.size(); ++i)
    threads.emplace_back([&, i] {
      LevelReplay run(plays[i].level, plays[i].pulls);
      run.RunToEnd(kPlaySeconds);
      threaded[i] = run.StateHash();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(threaded, alone) << "one thread per play";
}
