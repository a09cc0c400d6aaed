// Rooms and the goal: the door of the room on screen moves the camera up (its listeners still
// see the room being left), other doors are ignored and the last room's door leaves the camera;
// the helicopter wins, moves the progress on and chooses what comes next.
#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "engine/kit/FollowCamera.h"
#include "modes/balloon/Helicopter.h"

using namespace balloon_test;

namespace {
// Taps the rig free at its checkpoint and waits for it to stop at the next one.
void ReleaseAndClimb(BalloonWorld& w, double seconds) {
  w.Tap(w.balloon().transform().position());
  w.Run(seconds);
}
}  // namespace

TEST(BalloonRoomsTest, OnlyTheDoorOfTheRoomOnScreenMovesTheCamera) {
  BalloonWorld w;
  EXPECT_EQ(w.Place("BalloonTests/Rooms"), 2) << "the hand-over passes the room count";
  std::vector<int> roomsHeard;
  w.world->Get<engine::EventBus>()->Subscribe(
      game::EventVariables::ActiveNextRoom,
      [&](const std::any&) { roomsHeard.push_back(w.camera->idRoomCurrent); });
  w.Run(1);
  ASSERT_TRUE(w.balloon().isStop);
  w.Tap(w.balloon().transform().position());
  w.Run(2.5);  // past the door of room 1, still below room 0's own door
  EXPECT_TRUE(roomsHeard.empty()) << "a door for another room is ignored";
  engine::Transform& cam = w.camera->virtualCam->transform();
  w.Run(2.2);  // through room 0's door
  ASSERT_EQ(roomsHeard, std::vector<int>{0}) << "listeners hear it before the room changes";
  EXPECT_EQ(w.camera->idRoomCurrent, 1);
  EXPECT_LT(cam.position().y, 15) << "the camera glides";
  w.Run(1.6);
  EXPECT_NEAR(cam.position().y, 15, 0.01f) << "at roomPosY[1] after 1.5 s";

  ASSERT_TRUE(w.balloon().isStop) << "the second room's checkpoint";
  ReleaseAndClimb(w, 4);
  EXPECT_EQ(roomsHeard, (std::vector<int>{0, 1})) << "the top door is heard";
  EXPECT_EQ(w.camera->idRoomCurrent, 1) << "but the last room is the top";
  EXPECT_NEAR(cam.position().y, 15, 0.01f);
}

TEST(BalloonRoomsTest, TheHelicopterWinsAndTheCampaignMovesOn) {
  struct Case {
    const char* name;
    int mergeLevel;
    bool listed;
    const char* popup;  // nullptr: straight on to the next level
  };
  const Case cases[] = {
      {"early level", 7, false, nullptr},
      {"win popup", 6, false, "Popups/WinPopup"},
      {"lottery", 6, true, "Popups/LotteryPopup"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BalloonWorld w(6);
    auto& user = game::UserConfig::Instance();
    user.IsNewLevel.Set(1);
    int skins = user.SkinProgress();
    int brevik = user.LevelBrevik();
    w.config->gameConfig.mergeLevel = c.mergeLevel;
    // The lottery list names the level the player goes on to.
    w.config->lotteryConfig.LevelShowLottery = c.listed ? std::vector<int>{7} : std::vector<int>{};
    w.Place("BalloonTests/Heli");
    w.Run(3);
    auto* heli = w.Find("Helicopter")->GetComponent<Helicopter>();
    ASSERT_TRUE(heli->isActivation) << "the character reached it";
    EXPECT_FALSE(w.level().isPlaying);
    EXPECT_EQ(w.Sounds("PlayerShout"), 1);
    w.Run(4.5);
    EXPECT_TRUE(w.Tracked("lv_com_6"));
    EXPECT_EQ(user.LevelPlay(), 7);
    EXPECT_EQ(user.IsNewLevel(), 0);
    EXPECT_EQ(user.LevelBrevik(), brevik + 1);
    EXPECT_EQ(w.Count("EndGame"), 2);
    if (c.popup) {
      EXPECT_TRUE(w.PopupOpen(c.popup)) << w.OpenMenus();
    } else {
      EXPECT_FALSE(w.PopupOpen("Popups/WinPopup"));
      EXPECT_FALSE(w.PopupOpen("Popups/LotteryPopup"));
      EXPECT_EQ(user.SkinProgress(), skins + 1) << "an early level counts towards the skin";
    }
    EXPECT_FALSE(w.level().character->activeSelf()) << "the rig went aboard";
    EXPECT_EQ(w.Sounds("HelicopterFly"), 1);
  }
}
