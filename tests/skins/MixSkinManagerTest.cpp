// Dressing heroes: the skin operations on a real hero skeleton, and the changer that keeps a
// hero in the player's current skin.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/events/EventBus.h"
#include "shell/EventID.h"
#include "shell/EventVariables.h"
#include "skins/CharacterSkinChanger.h"
#include "skins/MixSkinManager.h"
#include "skins/SkinsWorld.h"

using game::skins::CharacterSkinChanger;
using game::skins::MixSkinManager;

namespace {
// Whether the worn skin shows the gas mask, and which hair it gives.
bool WearsMask(const engine::SkeletonAnimation& s) {
  const engine::Skeleton* k = s.skeleton();
  // Stays -1 if the skeleton has no mask slot; the test in the return line then keeps Find from
  // being called with it.
  int slot = -1;
  for (size_t i = 0; i < k->slots().size(); ++i)
    if (k->slots()[i].data->name == "mask") slot = static_cast<int>(i);
  return slot >= 0 && k->skin().Find(slot, "mask") != nullptr;
}
bool Wears(const engine::SkeletonAnimation& s, const std::string& skinName) {
  const engine::Skin* wanted = s.skeleton()->data().FindSkin(skinName);
  if (!wanted) return false;
  // Every attachment of the wanted skin is worn.
  const engine::Skin& worn = s.skeleton()->skin();
  for (size_t i = 0; i < s.skeleton()->slots().size(); ++i) {
    int slot = static_cast<int>(i);
    // Attachments are compared by address, so an equal name is not enough. The check runs one way:
    // extra attachments, such as a mask over skin 3, do not make it false.
    std::vector<const engine::Attachment*> mine = wanted->AttachmentsOf(slot);
    std::vector<const engine::Attachment*> now = worn.AttachmentsOf(slot);
    for (const engine::Attachment* a : mine)
      if (std::find(now.begin(), now.end(), a) == now.end()) return false;
  }
  return true;
}
}  // namespace

TEST(MixSkinManager, SetSkinSkeletonAddsTheMaskUnlessTheWeaponIndexIsMinusOne) {
  SkinsWorld w;
  auto& hero = w.Hero();
  ASSERT_TRUE(MixSkinManager::SetSkinSkeleton(&hero, "3", 0));
  EXPECT_TRUE(Wears(hero, "3"));
  EXPECT_TRUE(WearsMask(hero));
  // The hero still wears the mask from the call above, so this also shows that a new skin replaces
  // the old one instead of adding to it.
  ASSERT_TRUE(MixSkinManager::SetSkinSkeleton(&hero, "5", -1));
  EXPECT_TRUE(Wears(hero, "5"));
  EXPECT_FALSE(WearsMask(hero));
}

TEST(MixSkinManager, AnUnknownSkinOrAMissingViewChangesNothing) {
  SkinsWorld w;
  auto& hero = w.Hero();
  ASSERT_TRUE(MixSkinManager::SetSkinSkeleton(&hero, "7", -1));
  // Weapon index 0 would add the mask, so its absence below shows that the call stopped before
  // changing anything.
  EXPECT_FALSE(MixSkinManager::SetSkinSkeleton(&hero, "99", 0));
  EXPECT_TRUE(Wears(hero, "7"));
  EXPECT_FALSE(WearsMask(hero));
  EXPECT_FALSE(MixSkinManager::SetSkinSkeleton(nullptr, "7", 0));
  EXPECT_FALSE(MixSkinManager::SetSkinSkeletonUI(nullptr, "7"));
  // Returns nothing, so the check is that it comes back at all.
  MixSkinManager::SetTimeScaleCurrentAnim(nullptr, 2);
}

TEST(MixSkinManager, MixCombinesEverySkinInOrder) {
  SkinsWorld w;
  auto& hero = w.Hero();
  ASSERT_TRUE(MixSkinManager::SetSkinMixSkeleton(&hero, {"2", "mask/mask"}));
  EXPECT_TRUE(Wears(hero, "2"));
  EXPECT_TRUE(WearsMask(hero));
  // The combined skin takes the name of the first in the list.
  EXPECT_EQ(hero.skeleton()->skin().name(), "2");
}

TEST(MixSkinManager, SetAnimationPlaysKnownNamesAndCallsBackAtEveryCompletion) {
  SkinsWorld w;
  auto& hero = w.Hero();
  EXPECT_FALSE(MixSkinManager::SetAnimation(&hero, "Mode_Escape/no_such", true));
  EXPECT_EQ(hero.GetCurrent(0), nullptr);

  int completions = 0;
  ASSERT_TRUE(
      MixSkinManager::SetAnimation(&hero, "Mode_Escape/idle", true, 2, [&] { ++completions; }));
  ASSERT_NE(hero.GetCurrent(0), nullptr);
  EXPECT_EQ(hero.GetCurrent(0)->animationName, "Mode_Escape/idle");
  EXPECT_FLOAT_EQ(hero.GetCurrent(0)->timeScale, 2);
  float loop = hero.Duration("Mode_Escape/idle");
  ASSERT_GT(loop, 0);
  // Three loops at double speed.
  w.Run(loop * 1.5 + 0.05);
  EXPECT_EQ(completions, 3);

  // An unknown name leaves what plays alone.
  EXPECT_FALSE(MixSkinManager::SetAnimation(&hero, "nope", false));
  EXPECT_EQ(hero.GetCurrent(0)->animationName, "Mode_Escape/idle");
  MixSkinManager::SetTimeScaleCurrentAnim(&hero, 0.5f);
  EXPECT_FLOAT_EQ(hero.GetCurrent(0)->timeScale, 0.5f);
}

TEST(MixSkinManager, SetSkeletonDataAssetSwapsToTheCar) {
  SkinsWorld w;
  auto& view = w.Hero();
  ASSERT_TRUE(MixSkinManager::SetSkeletonDataAsset(&view, "skeletons/Car", "4"));
  EXPECT_EQ(view.skeleton()->data().name, "Car");
  EXPECT_EQ(view.skeleton()->skin().name(), "4");
}

TEST(CharacterSkinChanger, WearsTheCurrentSkinOnEnableOnChangeSkinAndOnUpdateSkin) {
  SkinsWorld w;
  w.user().CurrentSkinUsing.Set(4);
  auto& hero = w.Hero();
  // No view is assigned, so the changer dresses the skeleton on its own object, and does so while
  // it is being added: no step is run before the check.
  auto& changer = hero.gameObject().AddComponent<CharacterSkinChanger>();
  (void)changer;
  EXPECT_TRUE(Wears(hero, "4"));

  // Two separate channels reach the changer: ChangeSkin on the EventBus and, further down,
  // UpdateSkin on the EventDispatcher.
  w.user().CurrentSkinUsing.Set(9);
  w.world->Get<engine::EventBus>()->Emit(game::EventVariables::ChangeSkin);
  EXPECT_TRUE(Wears(hero, "9"));

  w.user().CurrentSkinUsing.Set(12);
  w.world->Get<game::EventDispatcher>()->Post(game::EventID::UpdateSkin);
  EXPECT_TRUE(Wears(hero, "12"));

  // Hidden, it waits; shown again, it catches up.
  hero.gameObject().SetActive(false);
  w.user().CurrentSkinUsing.Set(20);
  w.world->Get<game::EventDispatcher>()->Post(game::EventID::UpdateSkin);
  hero.gameObject().SetActive(true);
  EXPECT_TRUE(Wears(hero, "20"));
}

TEST(CharacterSkinChanger, DressesBothOfItsViews) {
  SkinsWorld w;
  w.user().CurrentSkinUsing.Set(6);
  auto& inWorld = w.Hero("World");
  auto& inCanvas = w.Hero("Canvas");
  auto& go = w.world->CreateGameObject("Changer");
  // Kept inactive while the views are assigned. An active object would dress on AddComponent, as
  // in the test above, before the two fields are set.
  go.SetActive(false);
  auto& changer = go.AddComponent<CharacterSkinChanger>();
  changer.skeletonAnimation = &inWorld;
  changer.skeletonGraphic = &inCanvas;
  go.SetActive(true);
  EXPECT_TRUE(Wears(inWorld, "6"));
  EXPECT_TRUE(Wears(inCanvas, "6"));
}
