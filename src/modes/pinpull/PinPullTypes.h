#pragma once
// The enumerations of the pull-the-pin mode, with the value names level templates use.

#include "engine/core/Reflection.h"

namespace game::pinpull {

// How a level is won.
enum class LevelPinPullType { Coin = 0, Enemy = 1 };

// What a flow trigger does when something walks into it.
enum class MoveType {
  StartGame = 0,
  EndGame = 1,
  LoseGame = 2,
  MovePlayer = 3,
  WaitToMove = 4,
  CoinWin = 5,
  CoinLose = 6,
  TurnPlayer = 7,
  TurnEnemy = 8,
  CheckDoneMission = 9,
  MoveCamera = 10,
};

// How the hero dies; each cause has its own sound and animation.
enum class TypeCharacterPinPullDie {
  Normal = 0,
  Larva = 1,
  Axit = 2,
  Elec = 3,
  Laser = 4,
  Bomb = 5,
  Dynamite = 6,
  Bit = 7,
};

// How the win step releases the hero toward the exit.
enum class TypeCollisionWin { Coin = 0, Treasue = 1 };

// What the hero carries.
enum class ItemPinPullType { None = 0, Weapon = 1, Mask = 2 };

// How an enemy dies.
enum class TypeEnemyPinPullDie {
  Normal = 0,
  Larva = 1,
  Axit = 2,
  Elec = 3,
  Laser = 4,
  Bomb = 5,
  Dynamite = 6,
  PlayerKill = 7,
};

// What a liquid filler pours into its chamber.
enum class LiquidKind { Water = 0, Lava = 1, Gas = 2 };

// Who owns an attack zone.
enum class EnemyTypes { None = 0, Police = 1, Dog = 2 };

inline const engine::EnumNames<LevelPinPullType>& NamesOf(LevelPinPullType) {
  static const engine::EnumNames<LevelPinPullType> n{{"Coin", LevelPinPullType::Coin},
                                                     {"Enemy", LevelPinPullType::Enemy}};
  return n;
}
inline const engine::EnumNames<MoveType>& NamesOf(MoveType) {
  static const engine::EnumNames<MoveType> n{
      {"StartGame", MoveType::StartGame},   {"EndGame", MoveType::EndGame},
      {"LoseGame", MoveType::LoseGame},     {"MovePlayer", MoveType::MovePlayer},
      {"WaitToMove", MoveType::WaitToMove}, {"CoinWin", MoveType::CoinWin},
      {"CoinLose", MoveType::CoinLose},     {"TurnPlayer", MoveType::TurnPlayer},
      {"TurnEnemy", MoveType::TurnEnemy},   {"CheckDoneMission", MoveType::CheckDoneMission},
      {"MoveCamera", MoveType::MoveCamera}};
  return n;
}
inline const engine::EnumNames<TypeCharacterPinPullDie>& NamesOf(TypeCharacterPinPullDie) {
  using T = TypeCharacterPinPullDie;
  static const engine::EnumNames<T> n{
      {"Normal", T::Normal}, {"Larva", T::Larva}, {"Axit", T::Axit},         {"Elec", T::Elec},
      {"Laser", T::Laser},   {"Bomb", T::Bomb},   {"Dynamite", T::Dynamite}, {"Bit", T::Bit}};
  return n;
}
inline const engine::EnumNames<TypeCollisionWin>& NamesOf(TypeCollisionWin) {
  static const engine::EnumNames<TypeCollisionWin> n{{"Coin", TypeCollisionWin::Coin},
                                                     {"Treasue", TypeCollisionWin::Treasue}};
  return n;
}
inline const engine::EnumNames<ItemPinPullType>& NamesOf(ItemPinPullType) {
  static const engine::EnumNames<ItemPinPullType> n{{"None", ItemPinPullType::None},
                                                    {"Weapon", ItemPinPullType::Weapon},
                                                    {"Mask", ItemPinPullType::Mask}};
  return n;
}
inline const engine::EnumNames<TypeEnemyPinPullDie>& NamesOf(TypeEnemyPinPullDie) {
  using T = TypeEnemyPinPullDie;
  static const engine::EnumNames<T> n{{"Normal", T::Normal},     {"Larva", T::Larva},
                                      {"Axit", T::Axit},         {"Elec", T::Elec},
                                      {"Laser", T::Laser},       {"Bomb", T::Bomb},
                                      {"Dynamite", T::Dynamite}, {"PlayerKill", T::PlayerKill}};
  return n;
}
inline const engine::EnumNames<LiquidKind>& NamesOf(LiquidKind) {
  static const engine::EnumNames<LiquidKind> n{
      {"Water", LiquidKind::Water}, {"Lava", LiquidKind::Lava}, {"Gas", LiquidKind::Gas}};
  return n;
}
inline const engine::EnumNames<EnemyTypes>& NamesOf(EnemyTypes) {
  static const engine::EnumNames<EnemyTypes> n{
      {"None", EnemyTypes::None}, {"Police", EnemyTypes::Police}, {"Dog", EnemyTypes::Dog}};
  return n;
}

}  // namespace game::pinpull
