// A pop ends the level: the lose popup in the first room; above it, once per scene, the revive
// offer, whose countdown, decline, watched ad and failed ad each lead where the player
// expects. The end of a level is final: a pop after the win opens nothing, and a checkpoint
// from one level never moves the start of another.
#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "engine/platform/AdNetwork.h"
#include "modes/balloon/RevivePopup.h"

using namespace balloon_test;

namespace {
// Places the two-room fixture and flies the rig to the second room's checkpoint.
void ToSecondRoom(BalloonWorld& w) {
  w.Place("BalloonTests/Rooms");
  w.Run(1);
  w.Tap(w.balloon().transform().position());
  w.Run(8);
  ASSERT_EQ(w.camera->idRoomCurrent, 1);
  ASSERT_TRUE(w.balloon().isStop);
}
RevivePopup* Revive(BalloonWorld& w) {
  auto* canvas = game::CanvasManager::Instance();
  return canvas ? dynamic_cast<RevivePopup*>(canvas->Find(RevivePopup::kIdentifier)) : nullptr;
}
}  // namespace

TEST(BalloonReviveTest, APopInTheFirstRoomLosesAfterTwoSeconds) {
  BalloonWorld w;
  w.Place("BalloonTests/Rooms");
  w.Run(1);
  w.balloon().Death();
  EXPECT_TRUE(w.balloon().isDie);
  EXPECT_FALSE(w.level().isPlaying);
  EXPECT_TRUE(w.Tracked("lv_lose_7"));
  w.Run(1.9);
  EXPECT_EQ(w.Sounds("BalloonBoom"), 1);
  EXPECT_EQ(w.Sounds("PlayerScream"), 1);
  EXPECT_FALSE(w.PopupOpen("Popups/LosePopup"));
  w.Run(0.2);
  EXPECT_TRUE(w.PopupOpen("Popups/LosePopup"));
  EXPECT_FALSE(w.PopupOpen(RevivePopup::kIdentifier));
  EXPECT_EQ(BrevikRevive::Instance().idRoomRevive, 0);
}

TEST(BalloonReviveTest, APopHigherUpOffersARevive) {
  BalloonWorld w;
  ToSecondRoom(w);
  float checkpointY = BrevikRevive::Instance().posCharacterRevive.y;
  w.balloon().Death();
  w.Run(2.4);
  EXPECT_FALSE(w.PopupOpen(RevivePopup::kIdentifier));
  w.Run(0.2);
  ASSERT_TRUE(w.PopupOpen(RevivePopup::kIdentifier)) << "after 2.5 s";
  EXPECT_EQ(BrevikRevive::Instance().idRoomRevive, 1);
  EXPECT_FALSE(Revive(w)->nothankObj->activeSelf()) << "\"No thanks\" comes a little later";

  // A watched ad: the popup closes and the level, placed again, resumes at the checkpoint.
  Revive(w)->PressedReviveBtn();
  w.Run(0.5);
  EXPECT_FALSE(w.PopupOpen(RevivePopup::kIdentifier));
  w.placed->Destroy();
  w.Frames(1);
  w.Place("BalloonTests/Rooms");
  EXPECT_EQ(w.camera->idRoomCurrent, 1);
  EXPECT_NEAR(w.level().character->transform().position().y, checkpointY - 0.5f, 0.01f);
  w.Run(1);
  EXPECT_TRUE(w.balloon().isStop) << "it rises back into the checkpoint";
}

TEST(BalloonReviveTest, TheCountdownRunsOutToTheLosePopupAndTheFirstRoom) {
  BalloonWorld w;
  ToSecondRoom(w);
  w.balloon().Death();
  w.Run(2.6);
  ASSERT_TRUE(w.PopupOpen(RevivePopup::kIdentifier));
  w.Run(2.1);
  EXPECT_TRUE(Revive(w)->nothankObj->activeSelf());
  EXPECT_EQ(Revive(w)->currentTime, 3);
  w.Run(3.1);
  EXPECT_FALSE(w.PopupOpen(RevivePopup::kIdentifier));
  EXPECT_TRUE(w.PopupOpen("Popups/LosePopup"));
  EXPECT_EQ(BrevikRevive::Instance().idRoomRevive, 0) << "the next try starts at the bottom";
  EXPECT_EQ(w.Sounds("CountTime"), 5);
}

TEST(BalloonReviveTest, AFailedAdResumesTheCountdownWhereItWas) {
  BalloonWorld w;
  ToSecondRoom(w);
  w.balloon().Death();
  w.Run(2.6);
  RevivePopup* popup = Revive(w);
  ASSERT_TRUE(popup);
  w.Run(2.05);
  int left = popup->currentTime;
  w.world->Get<engine::AdNetwork>()->Script({engine::AdOutcome::ClosedEarly});
  popup->PressedReviveBtn();
  w.Run(0.3);
  EXPECT_TRUE(w.PopupOpen(RevivePopup::kIdentifier));
  EXPECT_TRUE(popup->counting());
  EXPECT_EQ(popup->currentTime, left) << "the seconds left, not a fresh countdown";
  w.Run(left + 0.2);
  EXPECT_TRUE(w.PopupOpen("Popups/LosePopup"));
}

TEST(BalloonReviveTest, NoThanksLosesAtOnceAndASecondPopOffersNoRevive) {
  BalloonWorld w;
  ToSecondRoom(w);
  w.balloon().Death();
  w.Run(2.6);
  Revive(w)->PressedNoThank();
  EXPECT_TRUE(w.PopupOpen("Popups/LosePopup"));
  EXPECT_EQ(BrevikRevive::Instance().idRoomRevive, 0);
  EXPECT_FALSE(w.manager->isRevive);
}

TEST(BalloonReviveTest, APopAfterTheWinOpensNothingOverIt) {
  BalloonWorld w;
  w.Place("BalloonTests/Heli");
  w.Run(2.2);
  ASSERT_FALSE(w.level().isPlaying) << "won";
  w.balloon().Death();
  w.Run(2.6);
  EXPECT_FALSE(w.PopupOpen("Popups/LosePopup"));
  EXPECT_FALSE(w.PopupOpen(RevivePopup::kIdentifier));
  EXPECT_FALSE(w.Tracked("lv_lose_7"));
}

TEST(BalloonReviveTest, ACheckpointBelongsToItsLevel) {
  BalloonWorld w;
  ToSecondRoom(w);
  w.balloon().Death();
  w.Run(2.6);
  ASSERT_EQ(BrevikRevive::Instance().idRoomRevive, 1);
  // The player skips the level instead of reviving: the next balloon level starts at the bottom.
  game::UserConfig::Instance().LevelPlay.Set(8);
  w.placed->Destroy();
  w.Frames(1);
  w.Place("BalloonTests/Rooms");
  EXPECT_EQ(w.camera->idRoomCurrent, 0);
  EXPECT_NEAR(w.level().character->transform().position().y, -4, 0.01f);
}
