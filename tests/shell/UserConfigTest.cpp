// The progress store: the first start-up, the setters' rules, decoration bookkeeping, the daily
// check, the area unlock levels, start-up modes and bad stored data.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/core/Debug.h"
#include "engine/platform/SettingsArrays.h"

using engine::SettingsArrays;
using game::eModeGame;

namespace {

struct UserConfigTest : ::testing::Test {
  ShellWorld w;
  // Replaces the campaign. In an entry the first number is the mode (1 Brevik, 2 Tunnelix, 3
  // pull-the-pin) and the last the background; 3-3-1 is pull-the-pin on background 1.
  void Campaign(std::vector<std::string> lv) { w.Config().levelConfig.Lv = std::move(lv); }
  void SetUp() override {
    // Called for their effect: they bring the configuration, manager and save data into being
    // before a test runs Init, which works with all three.
    w.Config();
    w.Manager();
    w.Data();
    // A fixed day keeps the daily check independent of the date on which the tests run.
    w.user->todayDayOfYear = [] { return 100; };
    Campaign({"3-1-0", "3-2-0", "2-1-0", "3-3-1", "1-1-1", "3-4-2"});
  }
};

}  // namespace

TEST_F(UserConfigTest, FirstRunWritesTheStartingState) {
  w.Config().homeConfig.canGoHome = true;  // ignored on the first run
  Campaign({"2-1-0", "3-1-0"});
  w.Manager().currentModeGame = eModeGame::PullThePin;
  w.user->Init();
  auto& s = *w.settings;
  EXPECT_TRUE(w.user->configLoaded);
  EXPECT_EQ(s.GetInt("IsFirstPlay"), 1);
  EXPECT_EQ(s.GetInt("IsFirstOpenMap"), 1);
  EXPECT_EQ(SettingsArrays::GetIntArray(s, "SkinUnlocked"), std::vector<int>{0});
  EXPECT_EQ(SettingsArrays::GetIntArray(s, "CarUnlocked"), std::vector<int>{0});
  for (const char* area : {"Area1", "Area2", "Area3", "Area4"})
    EXPECT_EQ(SettingsArrays::GetIntArray(s, area), (std::vector<int>{0, 0, 0, 0})) << area;
  EXPECT_EQ(w.Manager().currentModeGame, eModeGame::Tunnelix) << "the first entry's mode";
  EXPECT_EQ(w.user->LevelPlay(), 1);
  EXPECT_EQ(w.user->StarProgressLevel(), 1);
  EXPECT_EQ(w.user->IsNewDay, 1) << "no daily reward taken yet";
}

TEST_F(UserConfigTest, LevelPlayRaisesBestLevelPlayOnlyUpwards) {
  w.user->Init();
  w.user->LevelPlay.Set(5);
  EXPECT_EQ(w.settings->GetInt("BestLevelPlay"), 5);
  EXPECT_EQ(w.settings->GetInt("LevelPlay"), 5);
  w.user->LevelPlay.Set(3);
  EXPECT_EQ(w.user->BestLevelPlay(), 5);
  EXPECT_EQ(w.settings->GetInt("BestLevelPlay"), 5);
  EXPECT_EQ(w.settings->GetInt("LevelPlay"), 3);
}

TEST_F(UserConfigTest, DecorationItemsAreKeptAsTypeDashId) {
  w.user->Init();
  // The area is counted from 0 but its key from 1: area 1, type 2, id 15 is stored under
  // Area2ItemUnlock as 2-15.
  w.user->UnlockItemArea(1, 2, 15);
  EXPECT_EQ(SettingsArrays::GetStringArray(*w.settings, "Area2ItemUnlock"),
            std::vector<std::string>{"2-15"});
  EXPECT_TRUE(w.user->CheckItemUnlock(1, 2, 15));
  EXPECT_FALSE(w.user->CheckItemUnlock(1, 15, 2));
  EXPECT_FALSE(w.user->CheckItemUnlock(0, 2, 15));
  EXPECT_FALSE(w.user->CheckItemUnlock(4, 2, 15));
  w.user->UnlockItemArea(7, 1, 1);  // outside 0…3: nothing
  // The type is the position in the area's list: type 3 in area 2 writes 9 into the last of
  // Area3's four slots. One item per type can be in use, and it need not have been unlocked first.
  w.user->AddItemDecorUsing(2, 3, 9);
  EXPECT_EQ(SettingsArrays::GetIntArray(*w.settings, "Area3"), (std::vector<int>{0, 0, 0, 9}));
  EXPECT_TRUE(w.user->CheckItemUsing(2, 3, 9));
  EXPECT_FALSE(w.user->CheckItemUsing(2, 2, 9));
}

TEST_F(UserConfigTest, SkinsMayBeOwnedTwice) {
  w.user->Init();
  w.user->AddSkinUnlocked(4);
  // A repeated id is stored again, so the length of the list is not the number of different skins.
  w.user->AddSkinUnlocked(4);
  EXPECT_EQ(SettingsArrays::GetIntArray(*w.settings, "SkinUnlocked"), (std::vector<int>{0, 4, 4}));
  EXPECT_TRUE(w.user->CheckSkinUnlock(4));
  EXPECT_FALSE(w.user->CheckSkinUnlock(5));
}

TEST_F(UserConfigTest, SevenDailyRewardsTakenAndALaterDay) {
  // Seven rewards taken, the last on day 90, and today is day 100. Init moves the index on to 8
  // and stores 100 as the day of the claim.
  w.Data().Data.indexOfDayDaily = 7;
  w.Data().Data.dayClamReward = 90;
  w.user->Init();
  EXPECT_EQ(w.user->IsNewDay, 1);
  EXPECT_EQ(w.Data().IndexOfDayDaily(), 8);
  EXPECT_EQ(w.Data().DayClamReward(), 100);
  EXPECT_TRUE(w.user->configLoaded);
  EXPECT_FALSE(w.user->levelUnlockArea.empty()) << "the load went on to the end";
}

TEST_F(UserConfigTest, DailyCheckTable) {
  struct Case {
    int idx, last;
    int newDay;
  };
  // With no reward taken the day counts as new even if the stored day is today; after that the
  // stored day decides. Index 3 with day 99 gives 1, with day 100 it gives 0.
  for (Case c : {Case{0, 100, 1}, Case{3, 99, 1}, Case{3, 100, 0}, Case{7, 100, 0}}) {
    ShellWorld fresh;
    fresh.Config();
    fresh.Manager();
    fresh.Config().levelConfig.Lv = {"3-1-0"};
    fresh.Data().Data.indexOfDayDaily = c.idx;
    fresh.Data().Data.dayClamReward = c.last;
    fresh.user->todayDayOfYear = [] { return 100; };
    fresh.user->Init();
    EXPECT_EQ(fresh.user->IsNewDay, c.newDay) << c.idx << "/" << c.last;
  }
}

TEST_F(UserConfigTest, AreaUnlockLevelsFollowBackgroundRuns) {
  Campaign({"3-1-0", "3-2-0", "3-3-0", "3-4-1", "3-5-1", "3-6-2"});
  w.Config().gameConfig.levelOpenMap = 5;
  w.user->Init();
  // The first value is levelOpenMap. Each later one is the position, counted from 1, of an entry
  // whose background differs from the one before: the backgrounds 0, 0, 0, 1, 1, 2 change at
  // entries 4 and 6.
  EXPECT_EQ(w.user->levelUnlockArea, (std::vector<int>{5, 4, 6}));
  Campaign({"3-1-0", "3-2-1", "3-3-0"});  // a background that comes back starts a new run
  game::UserConfig again;
  again.Attach(*w.settings);
  again.Init();
  // Backgrounds 0, 1, 0 change at entries 2 and 3.
  EXPECT_EQ(again.levelUnlockArea, (std::vector<int>{5, 2, 3}));
}

// A returning player starts in the scene of the level the loader will place: the entry at
// LevelPlay - 1, with the racing insertion looking one entry back, as the loader does.
TEST_F(UserConfigTest, ReturningPlayerStartsInTheSceneTheLoaderWillPlay) {
  w.Config().gameConfig.modeRacingOn = true;
  // Campaign: 3-1-0, 3-2-0, 2-1-0, 3-3-1, 1-1-1, 3-4-2.
  struct Case {
    // Row three: LevelPlay 4 is entry 3-3-1 on background 1, the entry before it is 2-1-0, and
    // LevelRacing 2 equals 1 + 1, so a race comes first. Row one also has a matching LevelRacing
    // (0 + 1), but no entry before it, so the look back must not go below the start of the list.
    int levelPlay, unlocked, racing;
    eModeGame mode;
  } cases[] = {
      {1, 0, 1, eModeGame::PullThePin},
      {3, 2, 1, eModeGame::Tunnelix},    // unlocked entry 2 would be pull-the-pin
      {4, 3, 2, eModeGame::Racing},      // after the escape entry, LevelRacing = background + 1
      {4, 3, 3, eModeGame::PullThePin},  // that race was played
      {5, 4, 2, eModeGame::Brevik},      // two back is the escape entry, one back is not
      {3, 3, 1, eModeGame::Tunnelix},    // skipped past the unlocked ones: the position decides
  };
  w.settings->SetInt("IsFirstPlay", 1);
  for (const Case& c : cases) {
    w.settings->SetInt("LevelPlay", c.levelPlay);
    w.settings->SetInt("LevelPlayUnlocked", c.unlocked);
    w.settings->SetInt("LevelRacing", c.racing);
    // A new object reads the stored values as a new start would. The manager is shared by the
    // rows, but each row after the first expects another mode than the row before it, so a
    // leftover mode cannot pass.
    game::UserConfig user;
    user.Attach(*w.settings);
    user.Init();
    EXPECT_EQ(w.Manager().currentModeGame, c.mode) << "LevelPlay " << c.levelPlay;
  }

  // LevelPlay is still 3 from the last row, which would give Tunnelix, so Map shows that Init left
  // the mode alone.
  w.Manager().currentModeGame = eModeGame::Map;
  w.Config().homeConfig.canGoHome = true;
  game::UserConfig third;
  third.Attach(*w.settings);
  third.Init();
  EXPECT_EQ(w.Manager().currentModeGame, eModeGame::Map) << "a home screen keeps the mode as it is";
}

// A stored position the campaign does not have would open an empty scene: it is brought into
// 1..length with one error line, and the corrected value is stored.
TEST_F(UserConfigTest, StoredLevelPlayOutsideTheCampaignIsClamped) {
  // The campaign has six entries. 6 and 1 are its edges and must pass without an error; 7 and 0
  // are the first values outside.
  struct Case {
    int stored, expected;
  } cases[] = {{0, 1}, {-7, 1}, {7, 6}, {999, 6}, {6, 6}, {1, 1}};
  w.settings->SetInt("IsFirstPlay", 1);
  for (const Case& c : cases) {
    w.settings->SetInt("LevelPlay", c.stored);
    game::UserConfig user;
    user.Attach(*w.settings);
    engine::LogCapture logs;
    user.Init();
    EXPECT_EQ(user.LevelPlay(), c.expected) << c.stored;
    EXPECT_EQ(w.settings->GetInt("LevelPlay"), c.expected) << c.stored;
    EXPECT_EQ(logs.CountErrors(), c.stored == c.expected ? 0 : 1) << c.stored;
    EXPECT_TRUE(user.configLoaded);
  }
}

TEST_F(UserConfigTest, BadStoredDataStartsWithDefaultsAndOneErrorEach) {
  w.settings->SetString("SkinUnlocked", "garbage, not a list");
  w.settings->SetInt("IsFirstPlay", 1);
  w.settings->SetInt("Coin", 250);
  {
    engine::LogCapture logs;
    w.user->Init();
    EXPECT_TRUE(w.user->configLoaded);
    EXPECT_TRUE(w.user->skinUnlocked.empty());
    EXPECT_EQ(w.user->Coin(), 250);
    EXPECT_EQ(logs.CountErrors(), 1);
  }
  Campaign({"3-x-1"});
  engine::SettingsArrays::SetIntArray(*w.settings, "SkinUnlocked", {0});
  w.settings->SetInt("LevelPlayUnlocked", 0);
  game::UserConfig broken;
  broken.Attach(*w.settings);
  engine::LogCapture logs;
  broken.Init();
  // configLoaded therefore tells that the load has ended, not that all of it succeeded.
  EXPECT_TRUE(broken.configLoaded) << "a bad entry stops the load but the game still starts";
  EXPECT_EQ(broken.Coin(), 250) << "what was read before the failure stays";
  EXPECT_EQ(logs.CountErrors(), 1);
  EXPECT_TRUE(logs.Contains("3-x-1"));
}

TEST_F(UserConfigTest, EveryValueSurvivesARestart) {
  w.user->Init();
  w.user->LevelPlay.Set(5);
  w.user->Coin.Set(1234);
  // A negative amount is kept as it is, with no lower limit at 0.
  w.user->Diamond.Set(-3);
  w.user->Key.Set(2);
  w.user->LevelRacing.Set(4);
  w.user->CurrentSkinUsing.Set(7);
  w.user->SetAreaUnlock(2, true);
  w.user->AddSkinUnlocked(7);
  w.user->AddItemCollected(31);
  w.user->UnlockItemArea(3, 1, 22);
  w.user->AddItemDecorUsing(0, 1, 5);
  w.Data().SetMusicVolume(0.25f);
  w.Data().SetIndexOfDayDaily(3);
  w.Open();  // the program restarts
  w.Config().levelConfig.Lv = {"3-1-0", "3-2-0", "2-1-0", "3-3-1", "1-1-1", "3-4-2"};
  w.Manager();
  auto& data = w.Data();
  EXPECT_FLOAT_EQ(data.MusicVolume(), 0.25f);
  // Read before Init, whose daily check can change this index, as it does after seven rewards.
  EXPECT_EQ(data.IndexOfDayDaily(), 3);
  w.user->Init();
  EXPECT_EQ(w.user->LevelPlay(), 5);
  EXPECT_EQ(w.user->BestLevelPlay(), 5);
  EXPECT_EQ(w.user->Coin(), 1234);
  EXPECT_EQ(w.user->Diamond(), -3);
  EXPECT_EQ(w.user->Key(), 2);
  EXPECT_EQ(w.user->LevelRacing(), 4);
  EXPECT_EQ(w.user->CurrentSkinUsing(), 7);
  EXPECT_TRUE(w.user->AreaUnlock(2));
  EXPECT_EQ(w.user->skinUnlocked, (std::vector<int>{0, 7}));
  EXPECT_EQ(w.user->ItemCollected, std::vector<int>{31});
  EXPECT_TRUE(w.user->CheckItemUnlock(3, 1, 22));
  EXPECT_TRUE(w.user->CheckItemUsing(0, 1, 5));
}

// Each stored integer: the key it is kept under, what a new player starts with, and that a
// value set now is written at once and read back after a restart.
TEST_F(UserConfigTest, EveryStoredIntegerHasItsKeyAndStartValueAndSurvivesARestart) {
  using game::UserConfig;
  struct Row {
    const char* key;
    // A pointer to the member lets the same loops read and set every field through the table.
    engine::StoredInt UserConfig::*value;
    int newPlayer;
  };
  const Row rows[] = {
      {"LevelPlay", &UserConfig::LevelPlay, 1},
      {"BestLevelPlay", &UserConfig::BestLevelPlay, 1},
      {"LevelPlayUnlocked", &UserConfig::LevelPlayUnlocked, 0},
      {"LevelBrevik", &UserConfig::LevelBrevik, 1},
      {"LevelPullThePin", &UserConfig::LevelPullThePin, 1},
      {"LevelEscape", &UserConfig::LevelEscape, 1},
      {"LevelRacing", &UserConfig::LevelRacing, 1},
      {"Coin", &UserConfig::Coin, 0},
      {"Diamond", &UserConfig::Diamond, 0},
      {"Star", &UserConfig::Star, 0},
      {"StarProgressLevel", &UserConfig::StarProgressLevel, 1},
      {"Key", &UserConfig::Key, 0},
      {"CurrentSkinUsing", &UserConfig::CurrentSkinUsing, 0},
      {"CurrentCarUsing", &UserConfig::CurrentCarUsing, 0},
      {"SkinProgress", &UserConfig::SkinProgress, 0},
      {"TutMagnet", &UserConfig::TutMagnet, 0},
      {"IsNewLevel", &UserConfig::IsNewLevel, 0},
      {"IsTutDecor", &UserConfig::IsTutDecor, 0},
  };
  w.user->Init();
  for (const Row& r : rows) EXPECT_EQ(((*w.user).*r.value)(), r.newPlayer) << r.key;
  // Each field gets its own number from 41 up, so two fields under one key would show. LevelPlay
  // comes before BestLevelPlay because setting it to 42 after a best of 41 would raise the best as
  // well; in this order they end at 41 and 42.
  int value = 40;
  for (const Row& r : rows) {
    ((*w.user).*r.value).Set(++value);
    EXPECT_EQ(w.settings->GetInt(r.key, -1), value) << r.key << " is written at once";
  }
  w.Open();
  // Long enough for the stored position (a shorter one would clamp it).
  Campaign(std::vector<std::string>(60, "3-1-0"));
  w.Manager();
  w.user->Init();
  value = 40;
  for (const Row& r : rows) EXPECT_EQ(((*w.user).*r.value)(), ++value) << r.key;
}

TEST(GameDataSaveTest, ARecordThatIsNotJsonGivesDefaultsAndOneError) {
  ShellWorld w;
  // The record is broken before w.Data() is first called, because that call loads it.
  ASSERT_TRUE(w.saves->WriteRecord("GameDataSave", "{not json", true));
  engine::LogCapture logs;
  auto& data = w.Data();
  EXPECT_TRUE(data.Music());
  EXPECT_FLOAT_EQ(data.MasterVolume(), 1.0f);
  EXPECT_EQ(logs.CountErrors(), 1) << "one line for the record";
}

TEST(GameDataSaveTest, AWrongFieldCostsOnlyItself) {
  std::string error;
  // The bad field stands between two good ones: both are read, and only MusicVolume falls back to
  // its default. The error text names the field.
  auto d = game::GameDataSave::FromJson(
      R"({"Music": false, "MusicVolume": "loud", "numberSpin": 4})", &error);
  EXPECT_FALSE(d.Music);
  EXPECT_FLOAT_EQ(d.MusicVolume, 1.0f);
  EXPECT_EQ(d.numberSpin, 4);
  EXPECT_NE(error.find("MusicVolume"), std::string::npos);
  auto round = game::GameDataSave::FromJson(d.ToJson(), &error);
  EXPECT_EQ(round.numberSpin, 4);
}
