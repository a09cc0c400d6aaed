// The city scene on the fixture catalogue: which areas open and where the camera starts, taps
// on slots and padlocks, slot looks and builds, the area completion reward, and a catalogue
// that does not load.
#include <gtest/gtest.h>

#include "CityWorld.h"
#include "engine/events/EventBus.h"
#include "engine/platform/SettingsArrays.h"
#include "shell/EventVariables.h"

using game::decor::DecorItemUi;

namespace {

// Counts an event of the bus and keeps its last data group.
struct Heard {
  int count = 0;
  std::vector<engine::EventValue> data;
  Heard(engine::World& world, const char* name) {
    auto* bus = world.Get<engine::EventBus>();
    bus->Subscribe(name, [this, bus, name](const std::any&) {
      ++count;
      data = bus->GetDataGroup(name);
    });
  }
};

}  // namespace

TEST(DecorCity, OpensTheAreasTheBestLevelReachedAndStartsTheCameraOverOne) {
  {
    CityWorld w;  // unlock levels 5, 4, 7, 10; best 4
    w.Open();
    for (int a = 0; a < 4; ++a) {
      EXPECT_EQ(Shown(w.Area(a).unlockObject), a <= 1) << a;
      EXPECT_EQ(Shown(w.Area(a).lockObject), a > 1) << a;
    }
    EXPECT_FLOAT_EQ(w.camera().transform().position().x, w.Area(0).transform().position().x);
    EXPECT_TRUE(w.IsOpen("MainUI/DecorCityMenu"));
    EXPECT_TRUE(w.IsOpen("MainUI/UserInfo"));
  }
  {
    // Area 0 full, best 8: areas 0..2 opened below it, area 1 has room and is the start.
    CityWorld w;
    w.user().BestLevelPlay.Set(8);
    w.user().AddItemDecorUsing(0, 0, 1), w.user().AddItemDecorUsing(0, 1, 1);
    w.user().AddItemDecorUsing(0, 2, 1), w.user().AddItemDecorUsing(0, 3, 1);
    w.user().SetAreaUnlock(0, true);
    auto& city = w.Open();
    EXPECT_EQ(city.startArea(), 1);
    EXPECT_FLOAT_EQ(w.camera().transform().position().x, w.Area(1).transform().position().x);
    EXPECT_TRUE(Shown(w.Area(2).unlockObject));
  }
  {
    // One open area: the camera stays at area 0 and the tutorial hand shows.
    CityWorld w;
    w.user().levelUnlockArea = {3};
    w.user().BestLevelPlay.Set(9);
    auto& city = w.Open();
    EXPECT_EQ(city.startArea(), 0);
    EXPECT_TRUE(Shown(city.tut1Map));
  }
}

TEST(DecorCity, ShortReleasesTapASlotAndLongerOnesOrPanelPressesDoNot) {
  CityWorld w;
  auto& city = w.Open();
  Heard load(*w.world, game::EventVariables::LoadItemDecor);
  auto& slot = w.Slot(0, 2);
  engine::Vec2 at = w.ScreenOf(slot);

  w.PressRelease(at, at + engine::Vec2{11, 0});
  EXPECT_EQ(load.count, 0) << "11 px is a drag, not a tap";
  w.overPanel = true;
  w.Tap(at);
  EXPECT_EQ(load.count, 0) << "a press over a panel belongs to the panel";
  w.overPanel = false;

  w.PressRelease(at, at + engine::Vec2{6, 8});  // 10 px away
  ASSERT_EQ(load.count, 1);
  EXPECT_EQ(engine::GroupValue<int>(load.data, 0), 2);
  EXPECT_EQ(engine::GroupValue<int>(load.data, 1), 0);
  EXPECT_EQ(w.Shots("MapClickItem"), 1);
  EXPECT_TRUE(Shown(slot.chosenObj));
  EXPECT_FALSE(Shown(city.tut1Map));
  // A second tap while the slot still bounces is ignored; once it settles, taps count again.
  w.Tap(w.ScreenOf(w.Slot(0, 3)));
  EXPECT_EQ(load.count, 1);
  w.Run(0.25);
  w.Tap(w.ScreenOf(w.Slot(0, 3)));
  EXPECT_EQ(load.count, 2);
  EXPECT_FALSE(Shown(slot.chosenObj)) << "one highlight at a time";
  EXPECT_TRUE(Shown(w.Slot(0, 3).chosenObj));
  // The panel's back control clears it.
  w.Run(0.6);
  w.ui().PressedBackBtn();
  EXPECT_FALSE(Shown(w.Slot(0, 3).chosenObj));
}

TEST(DecorCity, ATapOnALockedAreaNamesTheLevelThatOpensIt) {
  CityWorld w;
  w.Open();
  Heard load(*w.world, game::EventVariables::LoadItemDecor);
  engine::Vec2 area2 = w.Area(2).transform().position();
  w.camera().transform().SetPosition({area2.x, 0});
  w.Tap(w.ScreenOf(area2 + engine::Vec2{1, 3}));
  EXPECT_EQ(load.count, 0);
  EXPECT_EQ(w.Shots("MapClickItem"), 1);
  auto toasts = w.Toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], "Complete level 7 to unlock");
}

TEST(DecorCity, AFirstBuildTakesASecondAndLaterChangesAreAtOnce) {
  CityWorld w;
  w.Open();
  auto& slot = w.Slot(0, 3);
  EXPECT_TRUE(Shown(slot.addObj));
  EXPECT_FALSE(Shown(slot.buildingObj));
  auto cards = w.CardsOf(0, 3);
  ASSERT_EQ(cards.size(), 2u);
  w.audio->ClearPlayed();
  cards[1]->PressedSelectBtn();  // the free variant
  w.Step(2);
  EXPECT_EQ(w.Shots("MapBuilding"), 1);
  EXPECT_EQ(w.Shots("MapItemDone"), 0);
  EXPECT_TRUE(Shown(slot.addObj)) << "the plot stays while the builders work";
  w.Run(0.9);
  EXPECT_EQ(w.Shots("MapItemDone"), 0);
  w.Run(0.2);
  EXPECT_EQ(w.Shots("MapItemDone"), 1);
  EXPECT_FALSE(Shown(slot.addObj));
  EXPECT_TRUE(Shown(slot.buildingObj));
  EXPECT_EQ(slot.graphic[0]->sprite, "Decor/Theme1/A0S3V2");
  // The first variant, bought: swapped at once.
  cards = w.CardsOf(0, 3);
  w.audio->ClearPlayed();
  cards[0]->PressedBuyBtn();
  w.Step(2);
  EXPECT_EQ(w.Shots("MapBuilding"), 0);
  EXPECT_EQ(w.Shots("MapItemDone"), 1);
  EXPECT_EQ(slot.graphic[0]->sprite, "Decor/Theme1/A0S3V1");
}

TEST(DecorCity, FillingAnAreaPaysFiveHundredOnceAndAMissedRewardIsPaidAtStart) {
  {
    CityWorld w;
    for (int s = 0; s < 3; ++s) w.user().AddItemDecorUsing(0, s, 1);
    w.Open();
    EXPECT_FALSE(w.IsOpen("Popups/NoticePopup"));
    auto cards = w.CardsOf(0, 3);
    cards[0]->PressedBuyBtn();  // 100 coins
    w.Run(1.2);
    EXPECT_TRUE(w.user().AreaUnlock(0));
    EXPECT_EQ(w.user().Coin(), 1000 - 100 + 500);
    EXPECT_TRUE(w.IsOpen("Popups/NoticePopup"));
    // Changing a variant afterwards pays nothing more.
    cards = w.CardsOf(0, 3);
    cards[1]->PressedSelectBtn();
    w.Run(1.2);
    EXPECT_EQ(w.user().Coin(), 1400);
  }
  {
    // A full area whose reward flag was lost: paid as the city starts, once.
    CityWorld w;
    for (int s = 0; s < 4; ++s) w.user().AddItemDecorUsing(1, s, 2);
    w.Open();
    EXPECT_TRUE(w.user().AreaUnlock(1));
    EXPECT_EQ(w.user().Coin(), 1500);
    EXPECT_TRUE(w.IsOpen("Popups/NoticePopup"));
    EXPECT_EQ(engine::SettingsArrays::GetIntArray(*w.settings, "Area2"),
              (std::vector<int>{2, 2, 2, 2}));
  }
}

TEST(DecorCity, DamagedStoredSlotsShowTheirPlots) {
  CityWorld w;
  w.user().areaData[0] = {2, 7};  // short, and a variant the slot does not have
  w.user().Star.Set(-5);
  w.user().StarProgressLevel.Set(9);
  w.Open();
  EXPECT_EQ(w.user().areaData[0], (std::vector<int>{2, 0, 0, 0}));
  EXPECT_EQ(w.user().Star(), 0);
  EXPECT_EQ(w.user().StarProgressLevel(), 5);
  EXPECT_EQ(w.ui().starLabel(), "0/100");
  EXPECT_TRUE(Shown(w.Slot(0, 0).buildingObj));
  EXPECT_TRUE(Shown(w.Slot(0, 1).addObj));
  EXPECT_TRUE(Shown(w.Slot(0, 2).addObj));
  EXPECT_TRUE(Shown(w.Slot(0, 3).addObj));
  EXPECT_FALSE(w.user().AreaUnlock(0));
}

TEST(DecorCity, ACatalogueThatDoesNotLoadKeepsTheComingSoonPanel) {
  CityWorld w;
  w.gm().SetDecorCatalog(engine::LoadError{engine::LoadErrorKind::Invalid,
                                           "Decor/DecorCatalog.json", "/areaDecors/1/decorItems",
                                           "every area has 4 slots, found 3"});
  auto& city = w.Open();
  EXPECT_FALSE(city.loaded());
  EXPECT_TRUE(Shown(city.comingSoon));
  for (int a = 0; a < 4; ++a) EXPECT_FALSE(w.Area(a).gameObject().activeSelf()) << a;
  EXPECT_FALSE(w.IsOpen("MainUI/DecorCityMenu"));
  EXPECT_EQ(w.user().areaData[0], (std::vector<int>{0, 0, 0, 0}));
}
