// Enemies: sight lines and targets, losing a target behind a pin, dogs lunging and eating,
// police weapons and their sounds, attack zones, and deaths that count only when finished.
#include <gtest/gtest.h>

#include "PinPullFixture.h"
#include "modes/pinpull/PetEnemy.h"
#include "modes/pinpull/PoliceEnemy.h"
#include "modes/pinpull/TriggerAttackPlayer.h"

using namespace game::pinpull;
using engine::Vec2;

namespace {

// Places a hero and enemies on a flat floor, lets their own sight and attack logic run for a set
// time, and checks targets, deaths, clips and recorded sounds. Scripted skeletons stand in for the
// animations: a test gives them clip lengths and timed events, and those drive when a blow lands
// and when a death completes. The hero and level must be set up before the level is loaded and
// play starts, while the enemies are added afterwards by each test.
struct EnemyTest : ::testing::Test {
  PinPullWorld w;
  LevelPinPullController* ctrl = nullptr;
  CharacterPinPullBase* hero = nullptr;
  ScriptedSkeleton* heroSkel = nullptr;

  // The count only tells the level how many enemies to expect; no enemy is created here. Tests
  // about winning must add as many as they announce, since the level is cleared when the expected
  // number have died.
  void Build(int enemies, LevelPinPullType type = LevelPinPullType::Enemy) {
    ctrl = &w.MakeLevel(0, enemies, type);
    w.Box("Floor", {0, -0.5f}, {40, 1}, "Ground");
    hero = &w.Character<CharacterPinPullBase>("Characters/Hero", {-2, 0}, &heroSkel);
    ctrl->charBase = hero;
    w.Load(*ctrl);
    w.Run(0.2);
    w.StartPlay();
    hero->StopMove(true);  // he waits at the start point
  }
};

}  // namespace

TEST_F(EnemyTest, ADogAndAnOfficerOnBothSidesBothStopTheHero) {
  Build(2);
  auto& dog = w.Character<PetEnemy>("Characters/Dog", {3, 0});
  auto& police = w.Character<PoliceEnemy>("Characters/Police", {-6, 0});
  // He stands to the left of the hero, so he has to face right for his sight line to reach him.
  police.facingLeft = false;
  // Build leaves the hero stopped, so he is set moving again. Otherwise CanMove would be false
  // even without a sighting.
  hero->SetMove(true);
  w.Frames(3);
  EXPECT_EQ(dog.targetObject.Get(), &hero->gameObject());
  EXPECT_EQ(police.targetObject.Get(), &hero->gameObject());
  EXPECT_EQ(hero->countEnemyTargetPlayer, 2);
  EXPECT_FALSE(hero->CanMove()) << "a sighting stops him";
  EXPECT_FALSE(hero->CanTarget());
}

TEST_F(EnemyTest, APinPulledBetweenAnEnemyAndTheHeroMakesItLoseItsTarget) {
  Build(1);
  auto& dog = w.Character<PetEnemy>("Characters/Dog", {3, 0});
  w.Frames(3);
  ASSERT_EQ(dog.targetObject.Get(), &hero->gameObject());
  ASSERT_EQ(hero->countEnemyTargetPlayer, 1);
  // A pin slides across the line of sight.
  auto& pin = w.Box("Pin", {6, 1}, {0.25f, 2}, "Pin", "StickBarrie");
  // The pin was created at x 6, behind the dog, so the dog could find the hero first. Now it
  // stands at 0.8, between the dog at 3 and the hero at -2.
  pin.transform().SetPosition({0.8f, 1});
  w.Frames(2);
  EXPECT_FALSE(dog.targetObject);
  EXPECT_EQ(dog.targetValue, 0);
  // Losing the target must also give back the hero's count, or he would still be held by an enemy
  // that no longer sees him.
  EXPECT_EQ(hero->countEnemyTargetPlayer, 0);
  EXPECT_FALSE(dog.CanMove());
}

TEST_F(EnemyTest, AHungryDogRunsToMeatItSeesFirstEatsAndNeverAttacks) {
  Build(1);
  auto& dog = w.Character<PetEnemy>("Characters/Dog", {3, 0});
  // The meat lies between the dog at 3 and the hero at -2, so the dog's sight line meets it before
  // the hero.
  auto& meat = w.Box("Meat", {1.5f, 0.45f}, {0.4f, 0.4f}, "Pickup", "Meat");
  w.Frames(3);
  EXPECT_EQ(dog.targetObject.Get(), &meat);
  w.Run(3.0);  // runs, eats ("eat" 1 s), then rests happily
  EXPECT_TRUE(dog.haveMeat);
  EXPECT_FALSE(dog.targetObject);
  EXPECT_EQ(PinPullWorld::Skeleton(dog).currentName(), "Mode_Pull/eat_idle");
  EXPECT_NE(std::find(w.rec.sounds.begin(), w.rec.sounds.end(), "DogHappy"), w.rec.sounds.end());
  // With the meat gone, only the dog's fed state can keep it from attacking as the hero passes.
  meat.Destroy();
  hero->SetMove(true);
  w.Run(4.0);  // the hero walks right through the fed dog
  EXPECT_FALSE(hero->IsDead());
  EXPECT_GT(hero->transform().position().x, dog.transform().position().x);
}

TEST_F(EnemyTest, TheDogLungesAndBitesTheUnarmedHero) {
  Build(1, LevelPinPullType::Coin);
  auto& dog = w.Character<PetEnemy>("Characters/Dog", {2, 0});
  w.Run(3.0);
  EXPECT_TRUE(dog.IsAttacking());
  EXPECT_TRUE(hero->IsDead());
  EXPECT_EQ(hero->typeCharacterDie, TypeCharacterPinPullDie::Bit);
  EXPECT_EQ(heroSkel->played.back(), "Mode_Pull/die_bit");
  EXPECT_TRUE(w.game->IsLose);
  EXPECT_NE(std::find(w.rec.sounds.begin(), w.rec.sounds.end(), "DogAttack"), w.rec.sounds.end());
}

TEST_F(EnemyTest, PoliceWeaponsKillTheUnarmedHeroTheirOwnWay) {
  struct Case {
    int weapon;
    TypeCharacterPinPullDie death;
    const char* sound;
    const char* deathAnim;
  };
  const Case cases[] = {{0, TypeCharacterPinPullDie::Normal, "PoliceBonk", "die_enemy"},
                        {1, TypeCharacterPinPullDie::Elec, "PoliceElec", "die_electric"},
                        {2, TypeCharacterPinPullDie::Normal, "PoliceShoot", "die_enemy"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weapon);
    // The previous case ends with a dead hero and a lost game, so every weapon gets its own world.
    PinPullWorld fresh;
    auto& level = fresh.MakeLevel(0, 1, LevelPinPullType::Enemy);
    fresh.Box("Floor", {0, -0.5f}, {40, 1}, "Ground");
    ScriptedSkeleton* hs = nullptr;
    auto& h = fresh.Character<CharacterPinPullBase>("Characters/Hero", {-2, 0}, &hs);
    level.charBase = &h;
    fresh.Load(level);
    fresh.Run(0.2);
    fresh.StartPlay();
    h.StopMove(true);
    ScriptedSkeleton* ps = nullptr;
    auto& police = fresh.Character<PoliceEnemy>("Characters/Police", {1.5f, 0}, &ps);
    // The blow is tied to an "attack" event in the clip, here 0.4 s in. All three clips get one
    // because the weapon is chosen only later.
    ps->events["Mode_Pull/attack_baton"] = {{0.4f, "attack"}};
    ps->events["Mode_Pull/attack_electric"] = {{0.4f, "attack"}};
    ps->events["Mode_Pull/attack_gun"] = {{0.4f, "attack"}};
    fresh.Frames(1);  // Start has drawn a weapon
    // Has to follow the frame above: the weapon drawn in Start would otherwise replace the one
    // this case needs.
    police.weaponType = c.weapon;
    fresh.Run(3.0);
    EXPECT_TRUE(h.IsDead());
    EXPECT_EQ(h.typeCharacterDie, c.death);
    // The blow lands while the officer still touches him: the dead hero plays only his death.
    auto death =
        std::find(hs->played.begin(), hs->played.end(), std::string("Mode_Pull/") + c.deathAnim);
    ASSERT_NE(death, hs->played.end());
    // Compares everything from the first death clip to the end of the record with a one-entry
    // list, so any clip started after the death fails.
    EXPECT_EQ(std::vector<std::string>(death, hs->played.end()),
              std::vector<std::string>{std::string("Mode_Pull/") + c.deathAnim});
    auto& s = fresh.rec.sounds;
    EXPECT_NE(std::find(s.begin(), s.end(), c.sound), s.end());
    EXPECT_TRUE(fresh.game->IsLose);
  }
}

TEST_F(EnemyTest, TheArmedHeroKillsAnOfficerWithPlayerKillAndTheLevelIsWon) {
  Build(1);
  // Armed before the officer appears, so the officer never meets him unarmed.
  hero->itemType = ItemPinPullType::Weapon;
  heroSkel->events["Mode_Pull/weapon_attack"] = {{0.3f, "attack"}};
  ScriptedSkeleton* ps = nullptr;
  auto& police = w.Character<PoliceEnemy>("Characters/Police", {1.5f, 0}, &ps);
  ps->durations["Mode_Pull/die_enemy"] = 1.0f;
  w.Run(2.0);
  EXPECT_TRUE(police.IsDead());
  EXPECT_FALSE(hero->IsDead()) << "the officer does not attack an armed hero";
  EXPECT_EQ(police.typeEnemyPinPullDie, TypeEnemyPinPullDie::PlayerKill);
  EXPECT_TRUE(hero->attackCollider->activeSelf()) << "the slash stays shown";
  EXPECT_NE(std::find(w.rec.sounds.begin(), w.rec.sounds.end(), "PlayerSlash"), w.rec.sounds.end());
  // The death clip is set to last 1.0 s, so 1.5 s is enough to finish it even if the officer died
  // at the very end of the previous run.
  w.Run(1.5);
  EXPECT_TRUE(w.level->allEnemyDead) << "counted when the death animation completed";
  EXPECT_EQ(hero->countEnemyTargetPlayer, 0) << "the dead officer let go of him";
  w.Run(1.0);
  EXPECT_TRUE(hero->CanMove()) << "the Enemy goal sends him to the exit";
}

TEST_F(EnemyTest, AttackZonesKillEnemiesAndSpareTheArmedHero) {
  Build(1);
  auto& dog = w.Character<PetEnemy>("Characters/Dog", {6, 0});
  // Set before the zone exists, so the check below can tell whether the zone's kill overwrites the
  // cause.
  dog.typeEnemyPinPullDie = TypeEnemyPinPullDie::Elec;
  auto& zoneGo = w.Box("Zone", {6, 0.5f}, {1, 1}, "Trigger", "Untagged", true);
  zoneGo.AddComponent<TriggerAttackPlayer>();
  w.Frames(3);
  EXPECT_TRUE(dog.IsDead());
  EXPECT_EQ(dog.typeEnemyPinPullDie, TypeEnemyPinPullDie::Elec) << "a dog keeps its cause";

  // The weapon has to be in place before the second zone is created, because that zone is laid
  // right over the spot where the hero stands.
  hero->itemType = ItemPinPullType::Weapon;
  auto& zone2 = w.Box("Zone2", {-2, 0.5f}, {1, 1}, "Trigger", "Untagged", true);
  zone2.AddComponent<TriggerAttackPlayer>().type = EnemyTypes::Dog;
  w.Frames(3);
  EXPECT_FALSE(hero->IsDead());
}

// The enemy death table (data/Characters/Deaths/Enemy.json) as the game plays it: the
// kind's own death sound, the animation, and what happens when it completes; the death
// counts only then.
TEST_F(EnemyTest, EveryDeathCausePlaysItsSoundAnimationAndCountsWhenDone) {
  struct Case {
    TypeEnemyPinPullDie cause;
    std::vector<std::string> soundsAtOnce, soundsWhenDone;
    const char* anim;
    bool loopsWhenDone;
  };
  using T = TypeEnemyPinPullDie;
  const Case cases[] = {
      {T::Normal, {"DogDie"}, {}, "die_enemy", false},
      {T::Larva, {"DogDie"}, {}, "die_magma", false},
      {T::Axit, {"DogDie"}, {}, "die_poison", false},
      {T::Elec, {"DogDie"}, {}, "die_electric", true},
      {T::Laser, {"DogDie"}, {}, "die_laser", false},
      {T::Bomb, {"BeforeExplode"}, {"DogDie"}, "die_bomb1", false},
      {T::Dynamite, {"DogDie"}, {}, "die_bomb2", false},
      {T::PlayerKill, {"DogDie"}, {}, "die_enemy", false},
  };
  Build(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anim);
    ScriptedSkeleton* s = nullptr;
    auto& dog = w.Character<PetEnemy>("Characters/Dog", {8, 0}, &s);
    w.Frames(1);
    // All cases share one level, so the counter and flag are set back each time. With one enemy
    // left, this dog's death alone must set allEnemyDead.
    w.level->currentEnemy = 1;
    w.level->allEnemyDead = false;
    w.rec.sounds.clear();
    // The cause goes in before Dead, which picks the sound, clip and overlays from it.
    dog.SetTypeDie(c.cause);
    dog.Dead();
    // Compares the whole record, so an extra sound also fails. For Bomb only BeforeExplode may be
    // heard now, and DogDie joins it when the clip completes.
    EXPECT_EQ(w.rec.sounds, c.soundsAtOnce);
    EXPECT_EQ(s->played.back(), std::string("Mode_Pull/") + c.anim);
    EXPECT_FALSE(s->current->loop);
    EXPECT_EQ(dog.roundElec->activeSelf(), c.cause == T::Elec);
    EXPECT_EQ(dog.dieMagmaSkeleton->activeSelf(), c.cause == T::Larva);
    EXPECT_FALSE(w.level->allEnemyDead) << "not counted before the animation completes";
    // Just long enough to pass the end of the death clip, where the remaining sounds, the count
    // and any looping follow.
    w.Run(1.1);
    EXPECT_TRUE(w.level->allEnemyDead);
    std::vector<std::string> all = c.soundsAtOnce;
    all.insert(all.end(), c.soundsWhenDone.begin(), c.soundsWhenDone.end());
    EXPECT_EQ(w.rec.sounds, all);
    EXPECT_EQ(s->current->loop, c.loopsWhenDone);
    EXPECT_FALSE(dog.dieMagmaSkeleton->activeSelf()) << "the burn overlay goes with the death";
    // Removes the body so that the next dog, created at the same place, starts alone.
    dog.gameObject().Destroy();
  }
}

// The shipped officer's sight line reaches the layer dogs are on: he runs to a dog he sees.
TEST_F(EnemyTest, TheShippedOfficerSeesADog) {
  Build(2);
  // With the hero inactive, the dog is the only character the officer can pick as a target.
  hero->gameObject().SetActive(false);  // nothing else to look at
  auto& police = w.Character<PoliceEnemy>("Characters/Police", {4, 0});
  auto& dog = w.Character<PetEnemy>("Characters/Dog", {0.5f, 0});
  w.Frames(3);
  EXPECT_EQ(police.targetObject.Get(), &dog.gameObject());
  // The dog at 0.5 is to the left of the officer at 4, and a target on that side gives the value
  // 1; 0 means no target.
  EXPECT_EQ(police.targetValue, 1) << "seen on his left";
  w.Run(0.5);
  EXPECT_LT(police.transform().position().x, 4) << "and runs to it";
}
