// The shared animation-name table against the shipped skeletons: every clip a pull-the-pin
// character or the skin shop plays by these names must exist in that character's skeleton,
// or the character silently freezes in its last pose.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "shell/CharacterState.h"
#include "support/TestSupport.h"

namespace {

using game::CharacterState;
using Name = CharacterState::Name;

std::shared_ptr<const engine::SkeletonData> LoadSkeleton(const std::string& name) {
  auto path = testing_support::ShippedData() / "skeletons" / (name + ".json");
  std::ifstream in(path);
  auto json = engine::Json::parse(in);
  auto data = engine::SkeletonData::Parse(json, path.string());
  EXPECT_TRUE(data.ok()) << path;
  return data.ok() ? data.value() : nullptr;
}

template <class... Groups>
std::vector<Name> Names(const Groups&... groups) {
  std::vector<Name> all;
  auto add = [&](const auto& g) {
    if constexpr (std::is_convertible_v<decltype(g), Name>) {
      all.push_back(g);
    } else {
      all.insert(all.end(), g.begin(), g.end());
    }
  };
  (add(groups), ...);
  return all;
}

struct SkeletonCase {
  const char* skeleton;
  Name prefix;
  std::vector<Name> names;
};

TEST(CharacterState, EveryNameACharacterPlaysIsInItsSkeleton) {
  const auto& S = CharacterState::Idle;  // the hero only draws the first three idles
  const std::vector<SkeletonCase> cases = {
      {"Hero", CharacterState::ModePinPull,
       Names(S[0], S[1], S[2], CharacterState::Run, CharacterState::WeaponIdle,
             CharacterState::WeaponRun, CharacterState::WeaponAttack, CharacterState::CoinIdle,
             CharacterState::CoinRun, CharacterState::Fly, CharacterState::Balloon,
             CharacterState::Die, CharacterState::DieAxit, CharacterState::DieMagma,
             CharacterState::DieElec, CharacterState::DieLaser, CharacterState::DieBomb,
             CharacterState::DieBit, CharacterState::CollectCoin, CharacterState::OpenChest)},
      // The skin shop's preview: its idle cycle and the purchase celebration.
      {"Hero", CharacterState::ModeEscape, Names(S[0], S[3], CharacterState::Win[0])},
      {"Police", CharacterState::ModePinPull,
       Names(CharacterState::EnemyIdle, CharacterState::EnemyRun, CharacterState::EnemyAttack,
             CharacterState::EnemyDie, CharacterState::EnemyDieElec, CharacterState::EnemyDieAcid,
             CharacterState::EnemyDieBomb, CharacterState::EnemyDieMagma,
             CharacterState::EnemyDieLaser)},
      {"Dog", CharacterState::ModePinPull,
       Names(CharacterState::EnemyDogIdle, CharacterState::EnemyDogRun,
             CharacterState::EnemyDogAttack, CharacterState::EnemyEat, CharacterState::EnemyDie,
             CharacterState::EnemyDieElec, CharacterState::EnemyDieAcid,
             CharacterState::EnemyDieBomb, CharacterState::EnemyDieMagma,
             CharacterState::EnemyDieLaser)},
  };
  for (const auto& c : cases) {
    auto skeleton = LoadSkeleton(c.skeleton);
    ASSERT_TRUE(skeleton) << c.skeleton;
    for (Name name : c.names) {
      auto full = CharacterState::In(c.prefix, name);
      EXPECT_NE(skeleton->FindAnimation(full), nullptr) << c.skeleton << " lacks " << full;
    }
  }
}

}  // namespace
