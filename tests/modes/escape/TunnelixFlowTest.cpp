// The escape level flow: the order of prisoners in play and whom the camera follows, how a
// level ends (once, whatever hits it), the victory timeline with its progress and result
// screens, the collectables of a replay, and the camera's screen-ratio rule.
#include <gtest/gtest.h>

#include "EscapeFixture.h"
#include "shell/LevelWin.h"

using game::UserConfig;
using game::escape::eDirection;

namespace {

// Drives the level manager directly, adding bare transforms or calling for a win or a loss, and
// observes the results through the character list, the camera, recorded events, sounds, analytics
// and popups. The list is kept in order as characters are added, and the camera takes its last
// entry as the target. Ending tests advance time in small slices to pin down when each effect
// happens. User progress lives in a singleton outside the world, so tests set the values they
// depend on.
struct TunnelixFlowTest : ::testing::Test {
  EscapeWorld w;

  // Bare prisoners' transforms at the given coordinates (no physics needed to order them).
  std::vector<engine::Transform*> At(const std::vector<engine::Vec2>& points) {
    // The world owns these objects; the pointers are only borrowed and follow the order of the
    // given points, which the tie test relies on.
    std::vector<engine::Transform*> out;
    for (auto p : points) {
      auto& go = w.world->CreateGameObject("P");
      go.transform().SetPosition(p);
      out.push_back(&go.transform());
    }
    return out;
  }
  // Reads one coordinate of each character in list order, so a test can compare the whole order at
  // once.
  std::vector<float> Order(bool x) const {
    std::vector<float> out;
    for (auto& ref : w.manager->characters)
      out.push_back(x ? ref->position().x : ref->position().y);
    return out;
  }
};

}  // namespace

TEST_F(TunnelixFlowTest, PrisonersAreOrderedAlongTheTravelDirectionWithTiesAfter) {
  struct Case {
    eDirection direction;
    std::vector<engine::Vec2> added;
    bool byX;
    std::vector<float> order;
  };
  const std::vector<Case> cases = {
      {eDirection::Right, {{5, 0}, {1, 0}, {3, 0}}, true, {1, 3, 5}},
      {eDirection::None, {{5, 0}, {1, 0}, {3, 0}}, true, {1, 3, 5}},
      {eDirection::Left, {{5, 0}, {1, 0}, {3, 0}}, true, {5, 3, 1}},
      {eDirection::Up, {{0, 5}, {0, 1}, {0, 3}}, false, {1, 3, 5}},
      {eDirection::Down, {{0, 5}, {0, 1}, {0, 3}}, false, {5, 3, 1}},
  };
  for (const auto& c : cases) {
    w.manager->BeginLevel();
    // Must be set before the characters are added, because the direction is applied as each one is
    // inserted. For Left, 5 goes in first, 1 goes after it and 3 lands between them, giving 5, 3,
    // 1.
    w.manager->currentTriggerMovement = c.direction;
    for (auto* t : At(c.added)) w.manager->AddCharacter(*t);
    EXPECT_EQ(Order(c.byX), c.order) << static_cast<int>(c.direction);
  }

  // An equal coordinate goes after the ones already there: the newest tie is the target.
  w.manager->BeginLevel();
  w.manager->currentTriggerMovement = eDirection::Right;
  auto ties = At({{2, 0}, {2, 0}, {1, 0}});
  for (auto* t : ties) w.manager->AddCharacter(*t);
  ASSERT_EQ(w.manager->characters.size(), 3u);
  // ties[0] at 2 goes in first, ties[1] at 2 goes behind it, and ties[2] at 1 goes to the front.
  // Pointers are compared because the coordinates cannot tell the two ties apart.
  EXPECT_EQ(w.manager->characters[0].Get(), ties[2]);
  EXPECT_EQ(w.manager->characters[1].Get(), ties[0]);
  EXPECT_EQ(w.manager->characters[2].Get(), ties[1]);
}

TEST_F(TunnelixFlowTest, TheCameraFollowsTheLastInLineAndNothingWhenTheListEmpties) {
  auto* follow = w.camera->virtualCam.Get();
  // The same three points give different targets: the last in line is the largest x when
  // travelling right and the smallest when travelling left.
  for (auto [direction, expectX] : {std::pair{eDirection::Right, 5.0f}, {eDirection::Left, 1.0f}}) {
    w.manager->BeginLevel();
    w.manager->currentTriggerMovement = direction;
    for (auto* t : At({{5, 0}, {1, 0}, {3, 0}})) w.manager->AddCharacter(*t);
    // Adding characters is followed by this event, which makes the camera take up the manager's
    // current target.
    w.world->Get<engine::EventBus>()->Emit("ResetTargetCamera");
    ASSERT_NE(follow->followTarget(), nullptr);
    EXPECT_EQ(follow->followTarget()->position().x, expectX);
    EXPECT_EQ(w.camera->targetFollow->position().x, expectX);
  }
  engine::Transform* last = w.camera->targetFollow.Get();
  // Moves screenX off centre first, so that its return to 0.5 below shows that losing the target
  // resets it.
  w.camera->ChangeScreenX(true);
  EXPECT_FLOAT_EQ(follow->screenX, 0.3f);
  w.manager->BeginLevel();
  w.world->Get<engine::EventBus>()->Emit("ResetTargetCamera");
  EXPECT_EQ(w.manager->GetCharacterTarget(), nullptr);
  EXPECT_EQ(follow->followTarget(), nullptr);
  EXPECT_FLOAT_EQ(follow->screenX, 0.5f);
  EXPECT_EQ(w.camera->targetFollow.Get(), last) << "targetFollow keeps its value";
}

TEST_F(TunnelixFlowTest, ANewTriggerDirectionReplacesTheStoredOneWithoutReordering) {
  w.manager->BeginLevel();
  auto first = At({{1, 0}, {3, 0}});
  for (auto* t : first) w.manager->AddCharacter(*t);
  w.manager->ChangeTriggerMovement(eDirection::Left);
  EXPECT_EQ(w.manager->currentTriggerMovement, eDirection::Left);
  EXPECT_EQ(Order(true), (std::vector<float>{1, 3})) << "the list is never re-ordered";
  // Under Left the new 2 goes in front of the first smaller entry, the 1, and the 3 stays behind.
  // Under the old direction the result would have been 1, 2, 3.
  w.manager->AddCharacter(*At({{2, 0}})[0]);
  EXPECT_EQ(Order(true), (std::vector<float>{2, 1, 3})) << "later ones go in by the new rule";
  w.manager->ChangeTriggerMovement(eDirection::None);
  EXPECT_EQ(w.manager->currentTriggerMovement, eDirection::Left) << "None names no direction";
}

TEST_F(TunnelixFlowTest, TheLastDeathLosesOnceAfterOneBoarded) {
  auto& level = w.Load("EscapeTests/TwoToCar");
  w.Frames(1);
  auto& p1 = w.Prisoner(level, "P1");
  auto& p2 = w.Prisoner(level, "P2");
  ASSERT_EQ(w.manager->characters.size(), 2u);
  // Takes P2 out of play as a boarded prisoner, which leaves P1 as the last one whose death can
  // end the level.
  p2.ClimbCar();
  w.manager->RemoveCharacter(&p2.transform(), false);
  EXPECT_TRUE(w.analytics->events.empty()) << "boarding does not check for a loss";
  // Two hazards in one step: both kill calls arrive before anything is destroyed.
  p1.Die();
  p1.Die();
  // A third request to lose, on top of the two deaths. The exact list and count below fail if any
  // of the three is reported twice.
  w.manager->LoseGame();
  EXPECT_EQ(w.analytics->Names(), std::vector<std::string>{"lv_lose_7"});
  EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "DisableControl"), 1);
  w.Frames(3);  // a sound shot plays from the audio manager's routine
  EXPECT_EQ(w.Sounds("PlayerEscapeDie"), 1);
  // The popup and EndGame come about one second after the loss, so one check falls just before
  // that moment and one just after.
  w.Run(0.9);
  EXPECT_FALSE(w.PopupOpen("Popups/LosePopup"));
  EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "EndGame"), 0);
  w.Run(0.2);
  EXPECT_TRUE(w.PopupOpen("Popups/LosePopup"));
  EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "EndGame"), 1);
  w.manager->WinGame();
  // Longer than the 3.0 s after which a win would store progress, so an unchanged LevelPlay shows
  // that the win was refused and not merely still pending.
  w.Run(3.5);
  EXPECT_EQ(UserConfig::Instance().LevelPlay(), 7) << "a lost level cannot be won afterwards";
}

TEST_F(TunnelixFlowTest, VictoryTimelineAdvancesProgressAndChoosesTheNextScreen) {
  struct Case {
    int levelPlay;
    std::vector<int> lottery;
    const char* screen;  // nullptr: straight on to the next level
    // The -1 in the popup cases is a filler that is not compared.
    int skinProgress;    // after the win, when it goes straight on
  };
  const std::vector<Case> cases = {
      {4, {}, nullptr, 1},
      {5, {}, "Popups/WinPopup", -1},
      {5, {6}, "Popups/LotteryPopup", -1},
  };
  for (const auto& c : cases) {
    // A new world for each case starts with empty sound, event and analytics records, so the exact
    // counts below belong to this win alone.
    EscapeWorld fresh;
    auto& user = UserConfig::Instance();
    // LevelPlay equals BestLevelPlay and the unlocked level is one behind, which makes this a
    // first win of the newest level and not a replay.
    user.LevelPlay.Set(c.levelPlay);
    user.BestLevelPlay.Set(c.levelPlay);
    user.LevelPlayUnlocked.Set(c.levelPlay - 1);
    user.SkinProgress.Set(0);
    user.LevelEscape.Set(3);
    fresh.config->gameConfig.mergeLevel = 5;
    fresh.config->lotteryConfig.LevelShowLottery = c.lottery;
    fresh.manager->WinGame();
    // The repeated call must add nothing: confetti, horn, EndGame and the progress step are each
    // expected once.
    fresh.manager->WinGame();
    // The slices add up to 0.45, 0.55, 0.95, 2.95 and 3.10 s. Confetti therefore falls between the
    // first two, the horn between the next two, and the progress between the last two.
    fresh.Run(0.45);
    EXPECT_EQ(fresh.Sounds("Confetti"), 0);
    fresh.Run(0.1);
    EXPECT_EQ(fresh.Sounds("Confetti"), 1);
    EXPECT_EQ(fresh.Sounds("CarHorn"), 0);
    fresh.Run(0.4);
    EXPECT_EQ(fresh.Sounds("CarHorn"), 1);
    fresh.Run(2.0);
    EXPECT_EQ(user.LevelEscape(), 3) << "progress waits until 3.0 s";
    fresh.Run(0.15);
    EXPECT_EQ(user.LevelEscape(), 4);
    EXPECT_EQ(user.LevelPlay(), c.levelPlay + 1);
    EXPECT_EQ(user.LevelPlayUnlocked(), c.levelPlay) << "the newest level unlocks the next";
    EXPECT_EQ(user.IsNewLevel(), 0);
    std::vector<std::string> reported{"lv_com_" + std::to_string(c.levelPlay)};
    // The lottery reports its screen as it appears.
    if (c.screen && std::string(c.screen) == "Popups/LotteryPopup")
      reported.push_back("screen_appear");
    EXPECT_EQ(fresh.analytics->Names(), reported);
    EXPECT_EQ(std::count(fresh.events.begin(), fresh.events.end(), "EndGame"), 1);
    // (The win popup moves the skin progress on by itself when it opens.)
    if (!c.screen) {
      EXPECT_EQ(user.SkinProgress(), c.skinProgress) << "straight on counts a step";
    }
    // Both popups are checked in every case, so the wrong one opening fails too. With a null
    // screen both must be closed.
    for (const char* id : {"Popups/WinPopup", "Popups/LotteryPopup"})
      EXPECT_EQ(fresh.PopupOpen(id), c.screen && std::string(c.screen) == id)
          << id << " at LevelPlay " << c.levelPlay;
  }
}

TEST_F(TunnelixFlowTest, AReplayHidesEveryCollectableOtherwiseOnlyTheOnesTaken) {
  auto make = [&](int count) {
    std::vector<game::LevelWin::Collectable> items;
    for (int i = 0; i < count; ++i) {
      auto& go = w.world->CreateGameObject("Item" + std::to_string(i));
      // Ids run from 100, so the collected id 101 set below is the second item, at index 1.
      items.push_back({100 + i, &go});
    }
    return items;
  };
  auto& user = UserConfig::Instance();
  user.ItemCollected = {101};
  std::map<int, engine::Ref<engine::GameObject>> byId;

  auto fresh = make(3);
  game::LevelWin::PrepareCollectables(fresh, byId);
  // The item already taken is hidden but still entered in the map, so all three are counted.
  EXPECT_EQ(byId.size(), 3u);
  EXPECT_TRUE(fresh[0].item->activeSelf());
  EXPECT_FALSE(fresh[1].item->activeSelf()) << "taken in an earlier attempt";
  EXPECT_TRUE(fresh[2].item->activeSelf());

  user.LevelPlay.Set(3);  // below BestLevelPlay 7: a replay
  auto replay = make(3);
  // The first call left three entries here. Emptying the map first lets the check below show that
  // a replay adds none.
  byId.clear();
  game::LevelWin::PrepareCollectables(replay, byId);
  for (auto& c : replay) EXPECT_FALSE(c.item->activeSelf());
  EXPECT_TRUE(byId.empty()) << "nothing else happens on a replay";
}

TEST(CameraManager, NarrowScreensWidenTheViewAndWideOnesKeepIt) {
  struct Case {
    engine::Vec2 screen;
    float factor;
  };
  // The factor is the height-to-width ratio divided by 16:9, but never below 1. For 1080x2340 that
  // is 2.1667 / 1.7778 = 1.21875, while 768x1024 would give 0.75 and is held at 1.
  for (auto c : {Case{{1080, 1920}, 1}, Case{{1080, 2340}, 1.21875f}, Case{{768, 1024}, 1},
                 Case{{900, 2100}, (2100.0f / 900) / 1.7777778f}})
    EXPECT_NEAR(game::CameraManager::ScreenRatioFactor(c.screen), c.factor, 1e-5)
        << c.screen.x << "x" << c.screen.y;
}
