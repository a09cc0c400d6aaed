// The level loader: entries, the racing insertion, backgrounds, start and retry events, the
// per-mode hand-over, test mode, terrain looks, and bad entries that stop the load cleanly.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/events/EventBus.h"
#include "engine/kit/PathTerrain.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryAnalytics.h"
#include "shell/ComingSoonPanel.h"
#include "shell/EventVariables.h"
#include "shell/LevelHandOvers.h"
#include "shell/LoadLevel.h"
#include "shell/TerrainTheme.h"
#include "shell/TrackingManager.h"

using namespace game;

namespace {

// A data folder with a few level templates and a world whose shell objects persist, so each
// LoadScene() is one mode scene opening, as after a scene change.
struct LoaderWorld {
  // Members are destroyed in reverse order, so the world goes before the shell's stores and the
  // data folder. That keeps the raw settings and saves pointers handed to PlatformLinks valid for
  // the world's whole life.
  testing_support::TempDir data;
  ShellWorld shell;
  // This is a second world beside shell.world: it reads the temporary folder, and takes only the
  // settings and saves from the shell.
  std::unique_ptr<engine::World> world;
  std::shared_ptr<engine::MemoryAnalytics> analytics = std::make_shared<engine::MemoryAnalytics>();
  std::vector<std::string> handedOver;  // "mode:level name"
  std::vector<std::any> loadLevelEvents;

  // The templates are on disk before the world is built on their folder, and the systems are in
  // place before the shell objects that rely on them.
  LoaderWorld() {
    for (const char* path :
         {"PinPullLevels/Level_12", "PinPullLevels/Level_6", "PinPullLevels/Level_29",
          "RacingLevels/Level_2", "Tunnelix/Level_New/Level_2", "Tunnelix/Level_New/Level_5",
          "Tunnelix/Level/Level_106", "Brevik/Level/Level_6", "Brevik/Level/Level_3"}) {
      // Each template is named after its path with dots for slashes, so "PinPullLevels/Level_12"
      // becomes "PinPullLevels.Level_12". Placed() and handedOver compare that name, which tells
      // exactly which file was loaded.
      std::string name = path;
      std::replace(name.begin(), name.end(), '/', '.');
      data.Write(std::string(path) + ".json", R"({"name": ")" + name + R"("})");
    }
    // Racing is on in these defaults, but they hold no campaign; tests that play from a level
    // sequence give one through Campaign().
    data.Write("config/remote_defaults.json", R"({"gameConfig": {"modeRacingOn": true}})");
    // Two mode scenes, each with its own loader, for the rule that a level of another mode is
    // played in that mode's scene.
    for (const char* scene : {"scenes/3_PullThePin.json", "scenes/5_Racing.json"})
      data.Write(scene, R"({"name": "Scene", "children": [{"name": "Loader",
                             "components": [{"type": "LoadLevel"}]}]})");
    world = std::make_unique<engine::World>(engine::WorldOptions{data.path()});
    RegisterShellComponents(world->registry());
    auto& links = world->AddSystem<PlatformLinks>();
    links.settings = shell.settings.get();
    links.saves = shell.saves.get();
    world->AddSystem<engine::AnalyticsService>().analytics.push_back(analytics);
    auto& bus = world->AddSystem<engine::EventBus>();
    // Each event's payload is kept, so a test can count the events and also look at what they
    // carried.
    bus.Subscribe(EventVariables::LoadLevel,
                  [this](const std::any& p) { loadLevelEvents.push_back(p); });
    auto& hand = LevelHandOvers::Of(*world);
    // The map has no handler here because it places no level to hand over. What a handler returns
    // becomes the payload of the LoadLevel event, as the balloon's 4 shows in the hand-over test.
    for (eModeGame m :
         {eModeGame::Brevik, eModeGame::Tunnelix, eModeGame::PullThePin, eModeGame::Racing})
      hand.Set(m, [this, m](engine::GameObject& level) -> std::any {
        handedOver.push_back(std::to_string(static_cast<int>(m)) + ":" + level.name());
        if (m == eModeGame::Brevik) return 4;  // the balloon manager passes its room count
        return {};
      });

    auto& go = world->CreateGameObject("Shell");
    go.AddComponent<TrackingManager>();
    go.AddComponent<RemoteConfigStore>();
    // The mode starts at None, so a mode found after a load was set by that load.
    go.AddComponent<GameManager>().currentModeGame = eModeGame::None;
    world->DontDestroyOnLoad(go);
    // Both counters start at 1 in every fixture; a test that needs another position sets it after
    // building the world and before LoadScene().
    auto& user = UserConfig::Instance();
    user.LevelPlay.Set(1);
    user.LevelRacing.Set(1);
  }

  // This writes the live list directly and skips the checks of RemoteConfigStore::Apply, which is
  // how the tests can put unplayable entries in front of the loader.
  void Campaign(std::vector<std::string> lv) {
    RemoteConfigStore::Instance()->levelConfig.Lv = std::move(lv);
  }
  GameManager& gm() { return *GameManager::Instance(); }

  // One mode scene: its loader (with `backgrounds` hidden background objects) starts.
  LoadLevel& LoadScene(int backgrounds = 0) {
    // The previous scene's loader and level go first, while the managers on the persistent Shell
    // object keep their state. A second call therefore acts as a retry with the same counters.
    world->DestroyAllExceptPersistent();
    auto& scene = world->CreateGameObject("Loader");
    auto& loader = scene.AddComponent<LoadLevel>();
    for (int i = 0; i < backgrounds; ++i) {
      auto& bg = world->CreateGameObject("BG" + std::to_string(i), &scene.transform());
      // Backgrounds begin hidden, so one found active afterwards was shown by the loader. The list
      // must be filled before the step below, because the loader starts in that frame.
      bg.SetActive(false);
      loader.bgs.push_back(&bg);
    }
    world->StepHeadless();
    return loader;
  }
  // An empty string stands for both no loader and a loader without a level, so tests can compare
  // it directly in the failing cases.
  std::string Placed() const {
    auto* l = LoadLevel::Instance();
    return l && l->currentLevel ? l->currentLevel->name() : "";
  }
};

// Builds a campaign of n entries and overwrites the chosen ones. LevelPlay counts from 1, so {7,
// "3-12-2"} lands at index 6; positions must lie in 1..n, as the index is not checked. The filler
// "3-1-0" has no template in LoaderWorld's folder, so a load that picks the wrong position places
// nothing and the test fails.
std::vector<std::string> Padded(std::vector<std::pair<int, std::string>> entries, size_t n = 12) {
  std::vector<std::string> lv(n, "3-1-0");
  for (auto& [levelPlay, text] : entries) lv[static_cast<size_t>(levelPlay - 1)] = text;
  return lv;
}

}  // namespace

// The entry reads as mode 3, level 12, background 2: pull-the-pin, template
// PinPullLevels/Level_12, currentBG 2.
TEST(LoadLevelTest, EntryThreeTwelveTwoAtLevelSeven) {
  LoaderWorld w;
  w.Campaign(Padded({{7, "3-12-2"}}));
  UserConfig::Instance().LevelPlay.Set(7);
  // A non-zero amount, so that the zero checked below can only come from the load.
  w.gm().coinCollect = 55;
  w.LoadScene();
  EXPECT_EQ(w.Placed(), "PinPullLevels.Level_12");
  EXPECT_EQ(w.gm().currentBG, 2);
  EXPECT_EQ(w.gm().currentModeGame, eModeGame::PullThePin);
  EXPECT_EQ(w.gm().coinCollect, 0);
  EXPECT_EQ(w.analytics->Names(), std::vector<std::string>{"lv_start_7"});
  // IsNewLevel is the start flag: at 0 a load sends the start event and sets it to 1, and while it
  // stays 1 further loads send the retry event instead.
  EXPECT_EQ(w.shell.settings->GetInt("IsNewLevel"), 1);
  EXPECT_EQ(w.handedOver, std::vector<std::string>{"3:PinPullLevels.Level_12"});
  EXPECT_EQ(w.loadLevelEvents.size(), 1u);

  w.LoadScene();  // a retry reloads the scene
  w.LoadScene();
  EXPECT_EQ(w.analytics->Names(),
            (std::vector<std::string>{"lv_start_7", "lv_retry_7", "lv_retry_7"}));
  EXPECT_EQ(w.Placed(), "PinPullLevels.Level_12");
}

TEST(LoadLevelTest, RaceIsInsertedAfterAnEscapeEntryOncePerBackground) {
  struct Case {
    int levelRacing;
    bool racingOn;
    std::string placed;
    std::string event;
    eModeGame mode;
  };
  // Entry 9 is an escape level and entry 10 has background 1, so the race is due when LevelRacing
  // is 2, one more than the background. At 3 that race has been run and the entry itself plays;
  // with racing switched off the entry plays even at 2.
  const Case cases[] = {
      {2, true, "RacingLevels.Level_2", "race_start_2", eModeGame::Racing},
      {3, true, "PinPullLevels.Level_6", "lv_start_10", eModeGame::PullThePin},
      {2, false, "PinPullLevels.Level_6", "lv_start_10", eModeGame::PullThePin},
  };
  for (const auto& c : cases) {
    LoaderWorld w;
    w.Campaign(Padded({{9, "2-5-1"}, {10, "3-6-1"}}));
    // Set after the world is built, so it replaces the value from the default file.
    RemoteConfigStore::Instance()->gameConfig.modeRacingOn = c.racingOn;
    UserConfig::Instance().LevelPlay.Set(10);
    UserConfig::Instance().LevelRacing.Set(c.levelRacing);
    w.LoadScene();
    EXPECT_EQ(w.Placed(), c.placed) << c.levelRacing;
    EXPECT_EQ(w.analytics->Names(), std::vector<std::string>{c.event});
    EXPECT_EQ(w.gm().currentModeGame, c.mode);
    EXPECT_EQ(w.gm().currentBG, 1) << "the entry's background even for a race";
    EXPECT_EQ(UserConfig::Instance().LevelPlay(), 10) << "a race does not move the campaign";
  }
  // The race shares the start flag: a reload sends the race's retry, and the entry played after
  // the race (LevelRacing moved on) sends its retry too.
  LoaderWorld w;
  w.Campaign(Padded({{9, "2-5-1"}, {10, "3-6-1"}}));
  UserConfig::Instance().LevelPlay.Set(10);
  UserConfig::Instance().LevelRacing.Set(2);
  w.LoadScene();
  w.LoadScene();
  UserConfig::Instance().LevelRacing.Set(3);
  w.LoadScene();
  EXPECT_EQ(w.analytics->Names(),
            (std::vector<std::string>{"race_start_2", "race_retry_2", "lv_retry_10"}));
  EXPECT_EQ(w.handedOver.back(), "3:PinPullLevels.Level_6");
}

TEST(LoadLevelTest, LevelOfAnotherModeLoadsThatModesSceneAndPlacesNothingHere) {
  // Start and end scene differ when the chosen level belongs to another mode; placed and event
  // describe the end scene.
  struct Case {
    const char* what;
    int startScene;
    int levelRacing;
    int endScene;
    std::string placed;
    std::string event;
  };
  // The campaign is the same in all rows, and LevelRacing alone decides the level: 2 gives the
  // race, 3 the pull-the-pin entry. The last row is the control, where the scene already fits and
  // no change is needed.
  const Case cases[] = {
      {"a race chosen in the pull-the-pin scene", 3, 2, 5, "RacingLevels.Level_2", "race_start_2"},
      {"a pull-the-pin level chosen in the racing scene", 5, 3, 3, "PinPullLevels.Level_6",
       "lv_start_10"},
      {"a race in its own scene", 5, 2, 5, "RacingLevels.Level_2", "race_start_2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoaderWorld w;
    w.Campaign(Padded({{9, "2-5-1"}, {10, "3-6-1"}}));
    UserConfig::Instance().LevelPlay.Set(10);
    UserConfig::Instance().LevelRacing.Set(c.levelRacing);
    // 7 and 30 differ from what a completed load leaves, background 1 and no coins, so finding
    // them unchanged proves that the first loader left before touching the manager.
    w.gm().currentBG = 7;
    w.gm().coinCollect = 30;
    ASSERT_TRUE(w.world->scenes().LoadSceneNow(c.startScene));
    w.world->StepHeadless();  // the loader starts; another mode's level: the scene changes
    if (c.endScene != c.startScene) {
      EXPECT_EQ(w.Placed(), "") << "nothing placed in the first scene";
      EXPECT_TRUE(w.analytics->events.empty()) << "no event sent there";
      EXPECT_EQ(w.gm().currentBG, 7) << "nothing changed there";
      EXPECT_EQ(w.gm().coinCollect, 30);
    }
    // These frames let the scene change finish and the second loader start, with some to spare, so
    // that a loader sending the player back again would show up as a wrong scene or a second
    // event.
    for (int i = 0; i < 3; ++i) w.world->StepHeadless();
    EXPECT_EQ(w.world->scenes().activeSceneIndex(), c.endScene);
    EXPECT_EQ(w.Placed(), c.placed);
    EXPECT_EQ(w.analytics->Names(), std::vector<std::string>{c.event}) << "one event, no bounce";
    EXPECT_EQ(w.handedOver.size(), 1u);
    EXPECT_EQ(w.gm().currentBG, 1);
  }
}

TEST(LoadLevelTest, NoRaceAfterEscapeFollowedByEscapeNorAtLevelOne) {
  LoaderWorld w;
  // Entries 1 and 2 both have background 0, which LevelRacing 1 matches, and racing is on. Only
  // the rules about the previous and the current entry can hold the race back here.
  w.Campaign({"2-5-0", "2-2-0", "3-6-1"});
  UserConfig::Instance().LevelRacing.Set(1);  // the value that would match background 0
  w.LoadScene();
  EXPECT_EQ(w.Placed(), "Tunnelix.Level_New.Level_5") << "level 1 has no previous entry";
  UserConfig::Instance().LevelPlay.Set(2);
  w.LoadScene();
  EXPECT_EQ(w.Placed(), "Tunnelix.Level_New.Level_2") << "escape after escape";
  EXPECT_EQ(w.gm().currentModeGame, eModeGame::Tunnelix);
  EXPECT_EQ(w.analytics->Count("race_start_1"), 0);
}

TEST(LoadLevelTest, BackgroundPastTheListShowsTheLastOne) {
  struct Case {
    const char* entry;
    int shown;
  };
  // With four backgrounds the last index is 3, so background 6 shows number 3, while 0, 1 and 3
  // show themselves.
  const Case cases[] = {{"3-12-6", 3}, {"3-12-1", 1}, {"3-12-0", 0}, {"3-12-3", 3}};
  for (const auto& c : cases) {
    LoaderWorld w;
    w.Campaign({c.entry});
    auto& loader = w.LoadScene(4);
    // All four are checked, not just the expected one, so a second background left on would fail
    // too.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(loader.bgs[static_cast<size_t>(i)]->activeSelf(), i == c.shown)
          << c.entry << " bg " << i;
  }
}

TEST(LoadLevelTest, BadEntriesStopTheLoadAndPlaceNothing) {
  struct Case {
    std::vector<std::string> lv;
    int levelPlay;
    const char* expect;  // part of the error
  };
  // The rows follow the load's steps. LevelPlay 0 and 2 fall outside a one-entry list; then come
  // entries of the wrong shape, where a space, a plus sign or a number too large for a 32-bit int
  // is refused rather than read leniently. Modes 9 and 0 parse but name nothing, and 3-99-0 is
  // well formed but has no template. In the last row the current entry is good and the one before
  // it stops the load.
  const Case cases[] = {
      {{"3-12-2"}, 0, "outside the level sequence"},
      {{"3-12-2"}, 2, "outside the level sequence"},
      {{"3-12"}, 1, "three decimal numbers"},
      {{"3-a-1"}, 1, "three decimal numbers"},
      {{"3--1"}, 1, "three decimal numbers"},
      {{"3-12-2-1"}, 1, "three decimal numbers"},
      {{" 3-12-2"}, 1, "three decimal numbers"},
      {{"3-12-+2"}, 1, "three decimal numbers"},
      {{"3-99999999999-2"}, 1, "three decimal numbers"},
      {{"9-1-0"}, 1, "names no game mode"},
      {{"0-1-0"}, 1, "names no game mode"},
      {{"3-99-0"}, 1, "PinPullLevels/Level_99"},
      {{"2-x-0", "3-12-0"}, 2, "entry 1"},  // the racing test reads the previous entry
  };
  for (const auto& c : cases) {
    LoaderWorld w;
    w.Campaign(c.lv);
    UserConfig::Instance().LevelPlay.Set(c.levelPlay);
    // Counted before the load, so the comparison below also catches a half-built level that was
    // created and never recorded as current.
    size_t objectsBefore = w.world->objects().size();
    engine::LogCapture log;
    auto& loader = w.LoadScene();
    EXPECT_NE(loader.lastError().find(c.expect), std::string::npos) << loader.lastError();
    EXPECT_EQ(log.CountErrors(), 1) << c.lv[0];
    EXPECT_EQ(w.Placed(), "") << c.lv[0];
    EXPECT_EQ(w.world->objects().size(), objectsBefore + 1) << "only the loader's own object";
    EXPECT_TRUE(w.analytics->events.empty()) << "a level that did not load did not start";
    // With the flag still 0, a later load of this level that succeeds is reported as a start and
    // not as a retry.
    EXPECT_EQ(w.shell.settings->GetInt("IsNewLevel"), 0);
    EXPECT_TRUE(w.loadLevelEvents.empty());
    EXPECT_TRUE(w.handedOver.empty());
  }
}

TEST(LoadLevelTest, HandOverPerModeAndTheMapPlacesNothing) {
  LoaderWorld w;
  // One entry each for the balloon mode, the map and racing, played in turn by moving LevelPlay.
  w.Campaign({"1-3-0", "4-1-0", "5-2-0"});
  w.LoadScene();
  EXPECT_EQ(w.handedOver, std::vector<std::string>{"1:Brevik.Level.Level_3"});
  ASSERT_EQ(w.loadLevelEvents.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(w.loadLevelEvents[0]), 4) << "the balloon's room count rides along";

  // Resetting the flag stands for reaching a new level; without it the next load would send
  // lv_retry_2.
  UserConfig::Instance().IsNewLevel.Set(0);
  UserConfig::Instance().LevelPlay.Set(2);
  engine::LogCapture log;
  auto& map = w.LoadScene();
  EXPECT_TRUE(map.lastError().empty());
  EXPECT_EQ(log.CountErrors(), 0);
  EXPECT_EQ(w.gm().currentModeGame, eModeGame::Map);
  EXPECT_EQ(w.Placed(), "");
  EXPECT_EQ(w.analytics->Names().back(), "lv_start_2");
  // The count is still the one from the balloon level, so the map sends its start event to
  // analytics but no LoadLevel event.
  EXPECT_EQ(w.loadLevelEvents.size(), 1u);

  UserConfig::Instance().IsNewLevel.Set(0);
  UserConfig::Instance().LevelPlay.Set(3);
  // The counter differs from the entry's level 2 on purpose: the template number must come from
  // the entry and the event number from the counter.
  UserConfig::Instance().LevelRacing.Set(7);
  w.LoadScene();
  EXPECT_EQ(w.Placed(), "RacingLevels.Level_2") << "a race entry plays its own level";
  EXPECT_EQ(w.analytics->Names().back(), "race_start_7") << "numbered by the racing counter";
  EXPECT_EQ(w.handedOver.back(), "5:RacingLevels.Level_2");
}

TEST(LoadLevelTest, AnAlreadyPlacedLevelStopsAfterTheEvent) {
  LoaderWorld w;
  w.Campaign({"3-12-0"});
  auto& loader = w.LoadScene();
  ASSERT_EQ(w.Placed(), "PinPullLevels.Level_12");
  // The second call still reports a retry, then finds currentLevel set and returns before the
  // template and the hand-over.
  loader.LoadCurrentLevel();
  EXPECT_EQ(w.handedOver.size(), 1u) << "no second template";
  EXPECT_EQ(w.analytics->Names(), (std::vector<std::string>{"lv_start_1", "lv_retry_1"}));
  // currentLevel is cleared within the call, with no frame in between, so the next load may place
  // a level straight away.
  loader.DestroyCurrentLevel();
  EXPECT_FALSE(loader.currentLevel);
  loader.LoadCurrentLevel();
  EXPECT_EQ(w.handedOver.size(), 2u);
}

TEST(LoadLevelTest, TestModeLoadsTheFixedTemplates) {
  struct Case {
    eModeGame mode;
    std::string placed;
  };
  // Test mode takes the mode from the manager instead of an entry. Racing has no fixed template,
  // so it places nothing, and that counts as neither an error nor a loaded level.
  const Case cases[] = {{eModeGame::PullThePin, "PinPullLevels.Level_29"},
                        {eModeGame::Brevik, "Brevik.Level.Level_6"},
                        {eModeGame::Tunnelix, "Tunnelix.Level.Level_106"},
                        {eModeGame::Racing, ""}};
  for (const auto& c : cases) {
    LoaderWorld w;
    w.Campaign({"bad entry"});  // not read in test mode
    w.gm().isTest = true;
    w.gm().currentModeGame = c.mode;
    auto& loader = w.LoadScene();
    EXPECT_EQ(w.Placed(), c.placed);
    EXPECT_TRUE(loader.lastError().empty());
    EXPECT_TRUE(w.analytics->events.empty());
    EXPECT_EQ(w.loadLevelEvents.size(), c.placed.empty() ? 0u : 1u);
  }
}

TEST(LoadLevelTest, TerrainTakesTheLookOfTheBackground) {
  LoaderWorld w;
  for (const char* name : {"grass", "sand", "snow"}) {
    engine::TerrainMaterial m;
    m.name = name;
    w.gm().terrainMaterials.push_back(m);
  }
  // currentBG is the index into the materials just added, so 1 picks "sand". It is set before the
  // step because the theme applies its look when it starts.
  w.gm().currentBG = 1;
  auto& ground = w.world->CreateGameObject("Ground");
  auto& a = ground.AddComponent<engine::PathTerrain>();
  a.addCollider = false;
  ground.AddComponent<TerrainTheme>();
  w.world->StepHeadless();
  EXPECT_EQ(a.GetMaterial().name, "sand");

  // Only three materials exist. A background past its list falls back to the last one, but a
  // terrain look does not: the terrain keeps its own material and a line is logged.
  w.gm().currentBG = 6;
  engine::LogCapture log;
  auto& ground2 = w.world->CreateGameObject("Ground2");
  auto& b = ground2.AddComponent<engine::PathTerrain>();
  b.addCollider = false;
  b.material.name = "own";
  ground2.AddComponent<TerrainTheme>();
  w.world->StepHeadless();
  EXPECT_EQ(b.GetMaterial().name, "own") << "no fallback for terrain looks";
  EXPECT_TRUE(log.Contains("No terrain material for background 6"));
}

// Tunnelix campaign levels come from Level_New, unlike the fixed test-mode level, which sits under
// Level. The map (4) and no mode (0) give an empty path.
TEST(LoadLevelTest, LevelPathsFollowTheModes) {
  EXPECT_EQ(LoadLevel::LevelPath(1, 4), "Brevik/Level/Level_4");
  EXPECT_EQ(LoadLevel::LevelPath(2, 4), "Tunnelix/Level_New/Level_4");
  EXPECT_EQ(LoadLevel::LevelPath(3, 4), "PinPullLevels/Level_4");
  EXPECT_EQ(LoadLevel::LevelPath(5, 4), "RacingLevels/Level_4");
  EXPECT_EQ(LoadLevel::LevelPath(4, 4), "");
  EXPECT_EQ(LoadLevel::LevelPath(0, 4), "");
}

// Whatever stops the load, the scene shows the coming-soon panel (the shared one when the scene
// has none of its own), so the player always has a button that moves on.
TEST(LoadLevelTest, ALevelThatCannotBePlacedShowsTheComingSoonPanel) {
  struct Case {
    std::vector<std::string> lv;
    // A missing template, a campaign played past its end, an unreadable entry and a position
    // before the first: each stops the load at a different point, yet ends at the same panel.
    int levelPlay;
  } cases[] = {{{"3-99-0"}, 1}, {{"3-12-0"}, 2}, {{"3-a-0"}, 1}, {{"3-12-0"}, 0}};
  for (const Case& c : cases) {
    LoaderWorld w;
    // The panel's template is written only in this test. The other fixtures lack it, which is why
    // the bad-entry test can expect just one new object.
    w.data.Write(std::string(ComingSoonPanel::kTemplate) + ".json",
                 R"({"name": "ComingSoon", "components": [{"type": "ComingSoonPanel"}]})");
    w.Campaign(c.lv);
    UserConfig::Instance().LevelPlay.Set(c.levelPlay);
    engine::LogCapture log;
    w.LoadScene();
    auto panels = w.world->FindObjectsOfType<ComingSoonPanel>();
    ASSERT_EQ(panels.size(), 1u) << c.lv[0] << " at " << c.levelPlay;
    EXPECT_TRUE(panels[0]->gameObject().activeInHierarchy());
    EXPECT_EQ(log.CountErrors(), 1) << "one line says why";
  }
  // A scene with a panel of its own shows that one.
  LoaderWorld w;
  // The shared template is available here as well, so the loader has a real choice between the two
  // panels.
  w.data.Write(std::string(ComingSoonPanel::kTemplate) + ".json",
               R"({"name": "ComingSoon", "components": [{"type": "ComingSoonPanel"}]})");
  w.Campaign({"3-99-0"});
  auto& own = w.world->CreateGameObject("OwnPanel");
  own.AddComponent<ComingSoonPanel>();
  // LoadScene() clears the scene first, so the panel must persist to be there when the loader
  // looks for it. It is hidden so that the loader has to switch it on.
  w.world->DontDestroyOnLoad(own);
  own.SetActive(false);
  w.LoadScene();
  // One panel in total means the shared one was not created beside it.
  EXPECT_EQ(w.world->FindObjectsOfType<ComingSoonPanel>(true).size(), 1u);
  EXPECT_TRUE(own.activeSelf());
}
