#pragma once
// The skeletal animation names the pull-the-pin hero and enemies and the skin shop play,
// written once so a renamed clip is one edit here and in tools/skeletons/make_skeletons.py.
// Names are bare; a character skeleton keeps each mode's clips under a folder prefix
// (ModePinPull, ModeEscape), joined with In(). Arrays are in the order callers index them
// (Idle[0] is the plain idle, DieBomb[0] the blast, DieBomb[1] the lying pose after it).
//
//   skeleton.SetAnimation(0, CharacterState::In(CharacterState::ModePinPull,
//                                                CharacterState::Run), true);
//
// The prison-escape mode keeps its own table (escape CharacterAnimator), since its names
// carry a diamond variant.

#include <array>
#include <string>
#include <string_view>

namespace game {

struct CharacterState {
  using Name = std::string_view;

  static constexpr std::array<Name, 4> Idle{"idle", "idle2", "idle3", "idle4"};
  static constexpr Name Run = "run";
  static constexpr Name Lose = "die_enemy";
  static constexpr std::array<Name, 6> Win{"win", "win2", "win3", "win4", "win5", "win6"};
  static constexpr Name WeaponIdle = "weapon_idle";
  static constexpr Name WeaponRun = "weapon_run";
  static constexpr Name WeaponAttack = "weapon_attack";
  static constexpr Name CoinIdle = "idle_coin";
  static constexpr Name CoinRun = "run_coin";
  static constexpr Name Fly = "idle";
  static constexpr std::array<Name, 2> Balloon{"balloon", "balloon_up"};

  // Folder prefixes of the character skeletons' clips, one per mode.
  static constexpr Name ModeEscape = "Mode_Escape/";
  static constexpr Name ModePinPull = "Mode_Pull/";

  // Hero deaths, by cause.
  static constexpr Name Die = "die_enemy";
  static constexpr Name DieAxit = "die_poison";
  static constexpr Name DieMagma = "die_magma";
  static constexpr Name DieElec = "die_electric";
  static constexpr Name DieLaser = "die_laser";
  static constexpr std::array<Name, 2> DieBomb{"die_bomb1", "die_bomb2"};
  static constexpr Name DieBit = "die_bit";

  static constexpr Name Treasure = "win";
  static constexpr std::array<Name, 3> CollectCoin{"coin1", "coin2", "coin3"};
  static constexpr std::array<Name, 2> OpenChest{"open_chest", "open_chest2"};

  // Guards: one entry per weapon, in the order baton, electric, gun.
  static constexpr std::array<Name, 3> EnemyIdle{"idle_baton", "idle_electric", "idle_gun"};
  static constexpr std::array<Name, 3> EnemyRun{"run_baton", "run_electric", "run_gun"};
  static constexpr std::array<Name, 3> EnemyAttack{"attack_baton", "attack_electric", "attack_gun"};
  // Guard dogs.
  static constexpr Name EnemyDogIdle = "idle";
  static constexpr Name EnemyDogRun = "run";
  static constexpr std::array<Name, 2> EnemyDogAttack{"attack", "attack_loop"};

  // Enemy deaths, by cause.
  static constexpr Name EnemyDie = "die_enemy";
  static constexpr Name EnemyDieElec = "die_electric";
  static constexpr Name EnemyDieAcid = "die_poison";
  static constexpr std::array<Name, 2> EnemyDieBomb{"die_bomb1", "die_bomb2"};
  static constexpr Name EnemyDieMagma = "die_magma";
  static constexpr Name EnemyDieLaser = "die_laser";
  static constexpr std::array<Name, 2> EnemyEat{"eat", "eat_idle"};

  // A clip's full name in a skeleton: the mode's folder prefix followed by the bare name.
  static std::string In(Name modePrefix, Name name) {
    std::string full;
    full.reserve(modePrefix.size() + name.size());
    full.append(modePrefix).append(name);
    return full;
  }
};

}  // namespace game
