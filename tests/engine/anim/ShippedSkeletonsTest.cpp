// The character skeletons that ship in data/skeletons: each loads cleanly and carries every
// animation, event and skin the game asks for by name.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Takes the name without folder or extension. A failed load is reported here and gives null, so a
// caller that goes on to use the data has to assert on it first. EXPECT is used because a fatal
// assertion cannot stand in a function that returns a value.
std::shared_ptr<const SkeletonData> Load(World& w, const std::string& name) {
  auto r = SkeletonData::Load(w.resources(), "skeletons/" + name);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().Describe());
  return r.ok() ? r.value() : nullptr;
}

// Looks up prefix + name for each entry, as "Mode_Pull/" + "run", and goes on after a missing one
// so that a single run lists all that are lacking. An animation of zero length fails as well.
void ExpectAnimations(const SkeletonData& d, const std::string& prefix,
                      const std::vector<std::string>& names) {
  for (const auto& n : names) {
    const Animation* a = d.FindAnimation(prefix + n);
    EXPECT_TRUE(a) << d.name << " lacks " << prefix << n;
    // EXPECT_TRUE does not stop the loop, so a missing animation must be kept from being read.
    if (a) {
      EXPECT_GT(a->duration, 0) << prefix << n;
    }
  }
}

// Counts an event only strictly inside the animation: with a duration of 1, one at 0.4 passes and
// one at 0 or 1 does not. A missing animation gives false, which fails the caller's check.
bool HasEvent(const SkeletonData& d, const std::string& anim, const std::string& event) {
  const Animation* a = d.FindAnimation(anim);
  if (!a) return false;
  for (auto& e : a->events)
    if (e.name == event && e.time > 0 && e.time < a->duration) return true;
  return false;
}

// Names without their mode prefix. The hero, the police and the dog are each checked for this
// whole list.
const std::vector<std::string> kDeaths = {"die_enemy", "die_magma", "die_poison", "die_electric",
                                          "die_laser", "die_bomb1", "die_bomb2"};

}  // namespace

// Walks the directory instead of a list of names, so a new skeleton is covered as soon as its file
// is there.
TEST(ShippedSkeletons, EveryFileLoads) {
  World w;
  int files = 0;
  for (auto& entry :
       std::filesystem::directory_iterator(testing_support::ShippedData() / "skeletons")) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    // The result is not needed: Load reports the failure itself, and the trace above adds the file
    // name.
    Load(w, entry.path().stem().string());
  }
  // Without a lower bound the test would pass on a directory that holds no skeletons.
  EXPECT_GE(files, 5);
}

TEST(ShippedSkeletons, TheHeroHasEveryPinPullAnimation) {
  World w;
  auto hero = Load(w, "Hero");
  ASSERT_TRUE(hero);
  ExpectAnimations(*hero, "Mode_Pull/",
                   {"idle", "idle2", "idle3", "run", "weapon_idle", "weapon_run", "weapon_attack",
                    "idle_coin", "run_coin", "coin1", "coin2", "coin3", "open_chest", "open_chest2",
                    "balloon", "balloon_up", "die_bit"});
  ExpectAnimations(*hero, "Mode_Pull/", kDeaths);
  // The absence is checked on purpose: an idle4 in this mode would fail here, although Mode_Escape
  // has one.
  EXPECT_FALSE(hero->FindAnimation("Mode_Pull/idle4")) << "the hero draws only three idles";
  EXPECT_TRUE(HasEvent(*hero, "Mode_Pull/weapon_attack", "attack"));
  EXPECT_TRUE(HasEvent(*hero, "Mode_Pull/die_bomb1", "bomb"));
  // Durations that read well: a death about a second, the coin celebration about 1.5 s.
  for (const char* c : {"coin1", "coin2", "coin3"})
    EXPECT_NEAR(hero->FindAnimation(std::string("Mode_Pull/") + c)->duration, 1.5f, 0.2f) << c;
  EXPECT_NEAR(hero->FindAnimation("Mode_Pull/die_enemy")->duration, 1.0f, 0.25f);
}

TEST(ShippedSkeletons, TheHeroPlaysTheEscapeAndShopPoses) {
  World w;
  auto hero = Load(w, "Hero");
  ASSERT_TRUE(hero);
  ExpectAnimations(*hero, "Mode_Escape/",
                   {"idle",
                    "idle2",
                    "idle3",
                    "idle4",
                    "idle5",
                    "idle6",
                    "run",
                    "run2",
                    "run3",
                    "air1",
                    "air2",
                    "air3",
                    "falling",
                    "jump_in",
                    "swim",
                    "swim2",
                    "climb",
                    "car3",
                    "tele_in",
                    "diamond_idle",
                    "diamond_run",
                    "diamond_swim",
                    "diamond_tele_in",
                    "tele_out",
                    "help",
                    "carry",
                    "win",
                    "win2",
                    "win3",
                    "win4",
                    "win5",
                    "win6"});
}

// Reduces each of the skins "0" to "23" to a text of its colours and shapes and counts the
// different texts.
TEST(ShippedSkeletons, TwentyFourClearlyDifferentHeroSkinsAndTheMask) {
  World w;
  auto hero = Load(w, "Hero");
  ASSERT_TRUE(hero);
  int torso = hero->FindSlot("torso"), pants = hero->FindSlot("pants"), hat = hero->FindSlot("hat"),
      hair = hero->FindSlot("hair"), head = hero->FindSlot("head");
  // Colours are rounded to two decimals, so fills that differ by less than that can count as the
  // same. A fill of 0.2, 0.4, 0.8 with shape number 1 gives "0.20,0.40,0.80/1", and an attachment
  // the skin lacks gives "none".
  auto fillOf = [](const Attachment* a) {
    if (!a) return std::string("none");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f,%.2f,%.2f/%d", a->fill.r, a->fill.g, a->fill.b,
                  static_cast<int>(a->shape));
    return std::string(buf);
  };
  std::set<std::string> looks;
  for (int i = 0; i < 24; ++i) {
    const Skin* s = hero->FindSkin(std::to_string(i));
    ASSERT_TRUE(s) << "skin " << i;
    // Each skin dresses the whole body, so combining it with another never leaves parts of
    // the previous outfit.
    EXPECT_TRUE(s->Find(torso, "torso") && s->Find(pants, "pants") && s->Find(head, "head")) << i;
    // Hat and hair may be missing, and having none is part of the look. The head is required above
    // but does not help to tell skins apart.
    looks.insert(fillOf(s->Find(torso, "torso")) + "|" + fillOf(s->Find(pants, "pants")) + "|" +
                 fillOf(s->Find(hat, "hat")) + "|" + fillOf(s->Find(hair, "hair")));
  }
  // The set drops repeats, so 24 entries mean that no two skins gave the same text.
  EXPECT_EQ(looks.size(), 24u) << "two skins look alike";
  const Skin* mask = hero->FindSkin("mask/mask");
  ASSERT_TRUE(mask);
  EXPECT_TRUE(mask->Find(hero->FindSlot("mask"), "mask"));
  // Slots that a skin lacks fall back to the default skin, so a mask in there would show with the
  // other outfits too.
  EXPECT_FALSE(hero->defaultSkin()->Find(hero->FindSlot("mask"), "mask"))
      << "the mask shows only when its skin is combined in";
}

TEST(ShippedSkeletons, EnemiesHaveTheirAnimations) {
  World w;
  auto police = Load(w, "Police");
  auto dog = Load(w, "Dog");
  ASSERT_TRUE(police && dog);
  for (const char* weapon : {"baton", "electric", "gun"}) {
    // For "gun" this asks for idle_gun, run_gun and attack_gun.
    ExpectAnimations(*police, "Mode_Pull/",
                     {std::string("idle_") + weapon, std::string("run_") + weapon,
                      std::string("attack_") + weapon});
    // Police attack zones appear at the strike, announced by the "attack" event.
    EXPECT_TRUE(HasEvent(*police, std::string("Mode_Pull/attack_") + weapon, "attack")) << weapon;
  }
  ExpectAnimations(*police, "Mode_Pull/", kDeaths);
  EXPECT_TRUE(HasEvent(*police, "Mode_Pull/die_bomb1", "bomb"));
  ExpectAnimations(*dog, "Mode_Pull/", {"idle", "run", "attack", "attack_loop", "eat", "eat_idle"});
  ExpectAnimations(*dog, "Mode_Pull/", kDeaths);
  EXPECT_TRUE(HasEvent(*dog, "Mode_Pull/die_bomb1", "bomb"));
}

TEST(ShippedSkeletons, CelebrationTextAndChests) {
  World w;
  auto text = Load(w, "WinText");
  auto chest = Load(w, "Chest");
  ASSERT_TRUE(text && chest);
  // These two files name their animations without a mode, hence the empty prefix.
  ExpectAnimations(*text, "", {"win1", "win2", "win3", "win4", "win5", "win6"});
  ExpectAnimations(*chest, "", {"idle", "open"});
  EXPECT_TRUE(HasEvent(*chest, "open", "open"));
}
